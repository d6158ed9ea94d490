// The one process-wide uniform random generator of the model and the simulation. It is not
// seeded from the clock: every process draws the same sequence unless SeedRandom is called, which
// keeps generated maps and runs reproducible.
#pragma once

#include <cstdint>
#include <functional>

namespace vkn {

// The next number of the sequence, in [0, 1).
double Rnd();

// Restarts the sequence from seed.
void SeedRandom(std::uint32_t seed);

// A source of numbers in [0, 1); Rnd unless a caller (a test) supplies its own.
using RandomSource = std::function<double()>;

}  // namespace vkn
