#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The game's random numbers. Seedable, so a scenario draws the same sea every run.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // A uniform integer in [min, max); min when the range is empty.
  int Range(int min, int max);
  // A uniform real in [min, max].
  float Range(float min, float max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
