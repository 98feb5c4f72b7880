#pragma once
// Starting forces for a battle on a freshly generated field, which has no
// ships at all: the player and the computer opponent each get a home planet
// with a ship factory and a fleet in orbit. A level file brings its own
// forces instead.
class TField;

struct TStartFleets {
  int playerHome = -1;
  int opponentHome = -1;
};

constexpr int kStartFleetShips = 25;

// The player's home is the lowest planet of the player's side (slot 0 is
// given to the player when there is none); the opponent's home is its
// planet farthest from it (the farthest planet is given to the opponent when
// it has none).
TStartFleets GiveStartFleets(TField& field, int playerSide, int opponentSide);
