#pragma once

#include <cmath>
#include <cstdint>

namespace sim {

// The simulated player's own dice, apart from the game's random numbers: the same seed draws the
// same choices on every machine and standard library, which std's distributions do not promise.
class SimRandom {
 public:
  explicit SimRandom(uint64_t seed) : state_(seed) {}

  // SplitMix64: small, fast and good enough for choosing when a player acts.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
  }
  // In [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11U) * 0x1.0p-53; }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // A whole number in [lo, hi], both ends included.
  int Between(int lo, int hi) {
    if (hi <= lo) {
      return lo;
    }
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool Chance(double probability) { return Uniform() < probability; }
  // Normally distributed, mean 0 (Box-Muller; one value per call keeps the stream simple).
  double Normal(double sigma) {
    const double u1 = 1.0 - Uniform();
    const double u2 = Uniform();
    return sigma * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  }

 private:
  uint64_t state_;
};

// Seed of one player's streams: the run's seed and the player's index, mixed so that neighbouring
// indices get unrelated streams. `stream` tells the game's numbers from the player's.
inline uint64_t PlayerSeed(uint64_t runSeed, uint64_t playerIndex, uint64_t stream) {
  SimRandom mix(runSeed ^ (playerIndex * 0xD1B54A32D192ED03ULL) ^ (stream * 0x8CB92BA72F3D8DD7ULL));
  mix.Next();
  return mix.Next();
}

}  // namespace sim
