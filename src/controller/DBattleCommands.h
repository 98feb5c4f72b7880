#pragma once
// The player's commands to a running battle. Every command that changes a
// battle (sends, purchases, the victory button and the designer's keys)
// reaches the battle through ApplyBattleCommand, called by the level
// controller's Command when the window's handlers give one and by playback
// when a replay's tick comes, so that a recorded battle plays back through
// the very same code.
#include "common/ReplayFile.h"

class TDLevels;
class TField;

// Applies one command of `side` to the controller's running battle; nothing
// when no battle runs. Commands that change nothing in the battle (pause,
// continue, speed) do nothing here. Whether the side may give it is
// CheckCommand's (DCommandRules.h): callers check first.
void ApplyBattleCommand(TDLevels& levels, const TReplayCommand& command, int side);


// The enemy life factor after a digit of its prompt; other digits keep it.
float LifeFactorAfterDigit(int digit, float factor);

// Whether `to` lies within the jump range of `from` (both valid planets):
// a left drag beyond it sends nothing.
bool WithinJumpRange(const TField& field, int from, int to);
