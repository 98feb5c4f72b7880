#pragma once
// The game's random generators. Every random draw of the battle goes through
// rnd(), the battle's generator; a battle is seeded at its start
// (SetRandomSeed) with a seed it records, so that it replays exactly.
// Whatever draws only for the looks (the frame's console noise, drawing)
// uses cosmeticRnd, a generator of its own, so that drawing more or fewer
// frames never changes a battle.
#include <cstdint>

// Uniform integer 0..n-1 (0 when n <= 0).
int rnd(int n);
// Uniform real in [0, 1).
double rnd();
// Seeds the generator with a fixed value.
void SetRandomSeed(std::uint64_t seed);
// Seeds both generators from the clock seam (start-up).
void Randomize();
// A fresh seed for a new battle, drawn from the clock seam and mixed so that
// two battles started within the same millisecond still differ.
std::uint64_t FreshSeed();
// Uniform integer 0..n-1 (0 when n <= 0) from the cosmetic generator.
int cosmeticRnd(int n);

// The battle generator's whole state: code that makes the same draws from
// the same state again may keep what it made and the state it left, and
// put that state back instead of drawing (the ship store's renewal).
struct TRandomState {
  std::uint64_t state = 0, inc = 0;
  bool operator==(const TRandomState&) const = default;
};
TRandomState BattleRandomState();
void SetBattleRandomState(const TRandomState& s);
// FreshSeed starts over, as in a process just started: a game reset to its
// start draws the same battle seeds as a game just opened.
void RestartFreshSeeds();
