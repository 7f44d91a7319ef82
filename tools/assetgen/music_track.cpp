// A gentle seaside loop: four chords of soft pads under a slow pentatonic tune, with a marimba-like
// bass, so it can play for a whole session without tiring the ear.
#include "music_track.h"

#include <array>
#include <cmath>

#include "synth.h"

namespace assetgen {
namespace {

constexpr float kBeat = 60.0F / 90.0F;  // 90 beats a minute
constexpr int kBeatsPerChord = 6;
constexpr int kChords = 4;
constexpr float kLoopSeconds = kBeat * kBeatsPerChord * kChords;

float Hz(int semitonesFromA4) {
  return 440.0F * std::pow(2.0F, static_cast<float>(semitonesFromA4) / 12.0F);
}

}  // namespace

std::vector<float> SynthesiseMusic() {
  Synth synth(kLoopSeconds, 7);
  // C, A minor, F, G: roots and triads as semitones from A4.
  constexpr std::array<std::array<int, 3>, kChords> kTriads{
      {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}}};
  constexpr std::array<int, kChords> kRoots{-33, -36, -40, -38};
  for (int c = 0; c < kChords; ++c) {
    const float at = static_cast<float>(c * kBeatsPerChord) * kBeat;
    const float length = kBeat * kBeatsPerChord;
    for (int tone : kTriads[static_cast<size_t>(c)]) {
      synth.Tone({.start = at, .length = length, .freq = Hz(tone), .gain = 0.07F, .attack = 0.6F, .decay = 3.0F});
    }
    for (int b = 0; b < kBeatsPerChord; b += 2) {
      synth.Tone({.start = at + static_cast<float>(b) * kBeat,
                  .length = kBeat * 1.8F,
                  .freq = Hz(kRoots[c] + 12),
                  .gain = 0.22F,
                  .attack = 0.01F,
                  .decay = 0.5F,
                  .wave = Wave::kTriangle,
                  .partial = 4.0F,
                  .partialGain = 0.08F});
    }
  }
  // The tune, in C major pentatonic: beat, semitones from A4 (silence is a gap in the list).
  constexpr std::array<std::array<float, 2>, 18> kTune{{{0, 3},
                                                        {1, 7},
                                                        {2, 10},
                                                        {4, 7},
                                                        {5, 5},
                                                        {6, 3},
                                                        {8, 0},
                                                        {9, 3},
                                                        {10, 5},
                                                        {12, -4},
                                                        {13, 0},
                                                        {14, 3},
                                                        {16, 5},
                                                        {17, 7},
                                                        {18, 10},
                                                        {19, 7},
                                                        {20, 5},
                                                        {21, 3}}};
  for (const auto& [beat, tone] : kTune) {
    synth.Tone({.start = beat * kBeat,
                .length = kBeat * 1.5F,
                .freq = Hz(static_cast<int>(tone)),
                .gain = 0.18F,
                .attack = 0.02F,
                .decay = 0.6F,
                .wave = Wave::kTriangle,
                .partial = 3.0F,
                .partialGain = 0.05F});
  }
  // Quiet: the sound effects must stay in front of it.
  return synth.Finish(0.35F);
}

}  // namespace assetgen
