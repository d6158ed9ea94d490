#include "model/random.h"

#include <random>

namespace vkn {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;  // default seed: the same sequence in every process
  return generator;
}

}  // namespace

double Rnd() {
  // 32 random bits scaled into [0, 1); never 1.
  return static_cast<double>(Generator()()) / 4294967296.0;
}

void SeedRandom(std::uint32_t seed) {
  Generator().seed(seed);
}

}  // namespace vkn
