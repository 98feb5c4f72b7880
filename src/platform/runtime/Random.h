#pragma once
// The game's one random generator. Every random draw of the simulation goes
// through rnd(); tests and tools fix the seed with SetRandomSeed so that a
// battle replays exactly.
#include <cstdint>

// Uniform integer 0..n-1 (0 when n <= 0).
int rnd(int n);
// Uniform real in [0, 1).
double rnd();
// Seeds the generator with a fixed value.
void SetRandomSeed(std::uint64_t seed);
// Seeds the generator from the clock seam (start-up).
void Randomize();
