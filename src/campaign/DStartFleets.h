#pragma once
// Starting forces for a battle on a freshly generated field, which has no
// ships at all: the player and the computer opponent each get a home planet
// with a ship factory and a fleet in orbit. A level file brings its own
// forces instead.
#include <vector>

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

// A battle of several sides (a network battle): every side of `sides` that
// holds no planet gets a home, one of the neutral planets in use, each as
// far as can be from the planets already held and the homes given before
// it (the lowest slot on a tie; with nothing held yet, the planet farthest
// from the middle of the field). Each home gets a ship factory and a start
// fleet. A side finds no home when no neutral planet is left. Answers the
// home given to each side, -1 where none was given.
std::vector<int> GiveHomes(TField& field, const std::vector<int>& sides);
