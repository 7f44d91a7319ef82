#pragma once

#include <vector>

namespace assetgen {

// The main screen's music: a calm sixteen-second loop (samples in [-1, 1] at kSampleRate) whose end
// runs straight into its start.
std::vector<float> SynthesiseMusic();

inline constexpr const char* kMusicFile = "music.wav";

}  // namespace assetgen
