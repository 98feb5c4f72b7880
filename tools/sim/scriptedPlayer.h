#pragma once
// A scripted player for the player's side: it gives the level controller
// the same commands the window's handlers give (sends, purchases, the
// victory button), from nothing but the battle's state, so that a battle it
// plays is recorded and replays like one a person played. It never draws on
// the battle's random generator.
class TDLevels;

class TScriptedPlayer {
 public:
  // Ticks between two looks at the battle.
  int period = 10;
  // Ships a planet keeps before it sends the rest on.
  int reserve = 12;
  // Commands given so far.
  int sends = 0;
  int purchases = 0;

  // Called before every world tick; acts every `period` ticks.
  void Act(TDLevels& levels);
};
