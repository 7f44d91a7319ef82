#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Where sound goes: the world's `AudioOutput` service. The window's mixer backend and the recording
// backend of tests and the scenario driver implement it. Calls come from the main thread only.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Starts the clip at `clipPath` (a resource path without extension, "sounds/clip04") once, at
  // `volume` in [0, 1], on behalf of audio source `sourceId`. Clips overlap freely: starting one
  // never cuts another. An unknown clip is the backend's to log; it must not fail the caller.
  virtual void Play(std::string_view clipPath, float volume, uint32_t sourceId) = 0;
  // Cuts every clip that source `sourceId` started and that is still sounding.
  virtual void StopSource(uint32_t sourceId) = 0;
};

}  // namespace platform
