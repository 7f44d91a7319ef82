#pragma once

#include <vector>

#include "synth.h"

namespace assetgen {

// The sound player's table holds this many clips (indices 0 to 20).
constexpr int kClipCount = 21;

struct ClipInfo {
  const char* use;    // when the game plays it
  const char* sound;  // what it sounds like
};

ClipInfo DescribeClip(int index);

// Samples in [-1, 1] at kSampleRate for clip `index`; an index outside the table gives a soft
// blip, so a bad index still makes a sound file rather than nothing.
std::vector<float> SynthesiseClip(int index);

}  // namespace assetgen
