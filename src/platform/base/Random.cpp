// SPDX-License-Identifier: MIT
#include "platform/base/Random.h"

namespace platform {

void Random::setSeed(std::uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

// splitmix64: small, fast and well distributed; plenty for gameplay randomness.
std::uint32_t Random::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::range(float min, float max) {
  // 24 random bits over [0, 1] inclusive.
  float u = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * u;
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(next() % span));
}

}  // namespace platform
