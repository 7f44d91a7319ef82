#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

enum class Wave { kSine, kTriangle, kSoftSquare };

// A note for Synth::Tone: frequency glides exponentially from `freq` to `endFreq`, loudness
// rises over `attack` seconds and decays exponentially with time constant `decay`.
struct Note {
  float start = 0.0F;
  float length = 0.2F;
  float freq = 440.0F;
  float endFreq = 0.0F;  // 0: no glide
  float gain = 0.5F;
  float attack = 0.005F;
  float decay = 0.1F;
  Wave wave = Wave::kSine;
  // Bell-like inharmonic partial at this ratio of the frequency (0: none), at `partialGain`.
  float partial = 0.0F;
  float partialGain = 0.0F;
};

// A mono clip being mixed. Every voice starts and ends at zero, and Finish() fades the edges
// and normalises, so no clip clicks.
class Synth {
 public:
  explicit Synth(float seconds, std::uint64_t seed = 1);

  void Tone(const Note& note);
  // Band-limited noise: white noise through a two-pole band-pass whose centre glides from
  // `fromHz` to `toHz`; `attack` and `decay` as for notes.
  void Noise(float start, float length, float fromHz, float toHz, float gain, float attack, float decay,
             float resonance = 2.0F);

  // Peak-normalised samples with short fades at both ends.
  [[nodiscard]] std::vector<float> Finish(float peak = 0.7F);

 private:
  float NextNoise();

  std::vector<float> samples_;
  std::uint64_t noiseState_;
};

}  // namespace assetgen
