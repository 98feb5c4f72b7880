#pragma once
// What the star map grants: the upgrade kind a won level gives, and which
// kinds every player has when a level opens (the grants of the levels that
// must be won first, however far back). Replays and proofs are checked
// against it; the robot searches with it.
#include <vector>

#include "DLevelsState.h"

using TLevelDescs = decltype(TDLevelsState::levelDescs);

// The kind a level grants when won (its own grant condition), -1 for none
// or for a kind the catalogue cannot hold.
int LevelGrant(const TLevelDescs& descs, int level);
// The levels that must be won before `level` opens: those its conditions
// name, and theirs in turn; ascending, the level itself never.
std::vector<int> LevelsBeforeOpening(const TLevelDescs& descs, int level);
// The kinds granted by those levels, ascending, each once.
std::vector<int> GrantsBeforeOpening(const TLevelDescs& descs, int level);
// The levels that grant a kind, ascending (none: the campaign never does).
std::vector<int> LevelsGranting(const TLevelDescs& descs, int kind);
