#pragma once
// Which commands a battle accepts, from whom and when: the one check that
// the window's handlers, replay playback, the headless tools and (later)
// the network share. A player's command is legal when that player could have
// given it in the window at that tick: sends of the player's own ships
// within the jump range, purchases of what the planet's arc offers then
// (paid when they act, or they only say what is missing), the victory
// button while it is shown. The
// designer's commands (the edit keys, the planet parameter menu, the right
// drag that moves every ship at a planet) are legal where the designer's
// keys are, and make a replay a designer's replay, which is never a proof.
#include <string>

#include "common/ReplayFile.h"

class TDLevels;

// Who may give a verb.
enum class TCommandGiver {
  Player,    // an ordinary command of the window, checked against the battle
  Designer,  // a designer's key, menu or the right drag
  Viewer,    // pause, continue and speed: nothing of the battle changes
  Server,    // a network battle's server: the computer takes a seat over or gives it back
};

// Why a command was refused.
enum class TRefusal {
  None,
  NoBattle,
  NoRule,          // a verb this check does not know
  DesignerOnly,    // a designer's command where the designer's keys are off
  NoPlanet,        // a planet that is not in the battle
  SamePlanet,
  OutOfRange,      // beyond the source's jump range
  NoShips,         // none of the side's ships at the source
  NotOffered,      // the planet's arc does not offer the kind now
  NoVictoryButton, // the victory button is not shown
  BadArgument,     // a value outside what the window can give
  NoSeat,          // a network battle's server word on a side without a seat
};

struct TCommandVerdict {
  bool legal = false;
  bool designer = false;  // a designer's command (legal or not)
  TRefusal refusal = TRefusal::None;
  std::string why;  // what was wrong, for messages; empty when legal
};

TCommandGiver CommandGiver(TReplayVerb verb);

// Whether `side` may give `command` now in the running battle of `levels`;
// a designer's command only when `designerAllowed`. The command's tick is
// not looked at: it is checked when it acts.
TCommandVerdict CheckCommand(const TDLevels& levels, const TReplayCommand& command, int side, bool designerAllowed);

// A replay that holds any designer's command.
bool IsDesignerReplay(const TReplay& replay);

// "line 12, tick 340" for the command at `index` of a replay read from a
// file ("command 3, tick 340" for one recorded in memory).
std::string CommandPlace(const TReplay& replay, size_t index);
