#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.h"

namespace platform {

// An AudioOutput that plays nothing and remembers every request, oldest first: what tests and the
// scenario driver's `sounds` command read.
class RecordingAudioOutput : public AudioOutput {
 public:
  struct Played {
    std::string clip;
    float volume;
    uint32_t source;
  };

  void Play(std::string_view clipPath, float volume, uint32_t sourceId) override;
  void StopSource(uint32_t sourceId) override;
  // Passes every request on to `output` too (the window's mixer); null plays nothing.
  void SetForward(AudioOutput* output) { forward_ = output; }

  [[nodiscard]] const std::vector<Played>& played() const { return played_; }
  // The clips played since the last call, and forgets them.
  std::vector<Played> TakePlayed();
  // The sources stopped so far, in order.
  [[nodiscard]] const std::vector<uint32_t>& stops() const { return stops_; }

 private:
  std::vector<Played> played_;
  std::vector<uint32_t> stops_;
  AudioOutput* forward_ = nullptr;
};

}  // namespace platform
