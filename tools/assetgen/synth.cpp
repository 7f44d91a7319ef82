/*
 * Mixes tones and filtered noise into one sample buffer whose length is fixed at construction.
 * Tone and Noise turn seconds into sample positions, shape each voice with the shared envelope and
 * add it to what is there, so voices may overlap in any order. Noise calls share one generator
 * state, so their order does affect the result. Finish comes last: it scales and fades the buffer
 * in place, and a second call would fade the edges again.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);
// Every voice fades out over its last few milliseconds.
constexpr float kTailFade = 0.006F;

float Oscillator(Wave wave, float phase) {
  const float s = std::sin(phase);
  switch (wave) {
    case Wave::kTriangle:
      // asin undoes the sine into straight ramps between -pi/2 and pi/2, which the factor brings
      // to -1 and 1.
      return 2.0F / std::numbers::pi_v<float> * std::asin(s);
    case Wave::kSoftSquare:
      // Dividing by tanh(3) makes the flattened peaks reach exactly 1.
      return std::tanh(3.0F * s) / std::tanh(3.0F);
    case Wave::kSine:
      break;
  }
  return s;
}

// The decay starts once the attack is over. With attack 0.008 and decay 0.07, the level at 0.078 s
// is e^-1, about 0.37. The tail factor forces it to zero at `length`, however slow the decay.
float Envelope(float t, float length, float attack, float decay) {
  const float rise = attack > 0.0F ? std::min(1.0F, t / attack) : 1.0F;
  const float fall = std::exp(-std::max(0.0F, t - attack) / std::max(decay, 1e-4F));
  const float tail = std::clamp((length - t) / kTailFade, 0.0F, 1.0F);
  return rise * fall * tail;
}

}  // namespace

// The added 1 gives seed 0 a nonzero state; an xorshift generator started at zero would stay
// there.
Synth::Synth(float seconds, std::uint64_t seed)
    : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0F),
      noiseState_(seed * 0x9E3779B97F4A7C15ULL + 1U) {}

float Synth::NextNoise() {
  noiseState_ ^= noiseState_ << 13U;
  noiseState_ ^= noiseState_ >> 7U;
  noiseState_ ^= noiseState_ << 17U;
  // The top 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
  return static_cast<float>(noiseState_ >> 40U) / 8388608.0F - 1.0F;
}

void Synth::Tone(const Note& note) {
  const auto first = static_cast<std::size_t>(std::lround(note.start * kRate));
  const auto count = static_cast<std::size_t>(std::lround(note.length * kRate));
  const float endFreq = note.endFreq > 0.0F ? note.endFreq : note.freq;
  float phase = 0.0F;
  float partialPhase = 0.0F;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The glide is even in pitch rather than in hertz: halfway from 260 to 740 Hz it is at about
    // 439 Hz.
    const float f = note.freq * std::pow(endFreq / note.freq, t / note.length);
    // Summing the phase step by step keeps the wave continuous while the frequency changes.
    phase += kTwoPi * f / kRate;
    float v = Oscillator(note.wave, phase);
    if (note.partial > 0.0F) {
      partialPhase += kTwoPi * f * note.partial / kRate;
      // The partial dies away faster than the fundamental, as in a struck bell or glass.
      v += note.partialGain * std::sin(partialPhase) * std::exp(-t / (note.decay * 0.5F));
    }
    samples_[first + i] += note.gain * v * Envelope(t, note.length, note.attack, note.decay);
  }
}

void Synth::Noise(float start, float length, float fromHz, float toHz, float gain, float attack, float decay,
                  float resonance) {
  const auto first = static_cast<std::size_t>(std::lround(start * kRate));
  const auto count = static_cast<std::size_t>(std::lround(length * kRate));
  float low = 0.0F;
  float band = 0.0F;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Above kRate / 6.5, about 3392 Hz, the filter holds its centre at that limit.
    const float centre = fromHz * std::pow(toHz / fromHz, t / length);
    // Chamberlin state-variable filter; stable for centres well below a sixth of the rate.
    const float f = 2.0F * std::sin(std::numbers::pi_v<float> * std::min(centre, kRate / 6.5F) / kRate);
    const float q = 1.0F / resonance;
    const float in = NextNoise();
    // The order matters: `low` uses the previous band value, and `high` needs the new `low`.
    low += f * band;
    const float high = in - low - q * band;
    band += f * high;
    samples_[first + i] += gain * band * Envelope(t, length, attack, decay);
  }
}

std::vector<float> Synth::Finish(float peak) {
  float loudest = 0.0F;
  for (const float s : samples_) {
    loudest = std::max(loudest, std::abs(s));
  }
  // A silent clip gets scale 0 instead of a division by zero.
  const float scale = loudest > 0.0F ? peak / loudest : 0.0F;
  const std::size_t fade = static_cast<std::size_t>(0.004F * kRate);
  const std::size_t n = samples_.size();
  for (std::size_t i = 0; i < n; ++i) {
    float edge = 1.0F;
    if (i < fade) {
      edge = static_cast<float>(i) / static_cast<float>(fade);
    }
    if (n - 1 - i < fade) {
      // In a clip shorter than two fades of 88 samples both ramps apply, and the lower one wins.
      edge = std::min(edge, static_cast<float>(n - 1 - i) / static_cast<float>(fade));
    }
    samples_[i] *= scale * edge;
  }
  return samples_;
}

}  // namespace assetgen
