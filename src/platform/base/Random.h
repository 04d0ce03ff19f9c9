// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace platform {

/// A seedable uniform random source. Its own arithmetic (not <random>'s distributions), so a seed
/// gives the same numbers on every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  /// Restarts the sequence from a seed.
  void setSeed(std::uint64_t seed);
  /// A float uniformly in [min, max] (both ends included, as level designers expect).
  float range(float min, float max);
  /// An integer uniformly in [min, max) — max excluded; returns min when max <= min.
  int range(int min, int max);
  /// The next raw 32-bit value.
  std::uint32_t next();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace platform
