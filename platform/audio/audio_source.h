#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace platform {

class AudioOutput;

// A point that plays clips through the world's AudioOutput. Each clip starts at the volume the source
// has at that moment; several may sound at once, and Stop cuts all of them.
class AudioSource : public Component {
 public:
  AudioSource();

  // In [0, 1]; values outside are clamped when a clip starts.
  float volume = 1;

  void PlayOneShot(const AudioClip& clip);
  // Cuts every clip this source has started.
  void Stop();

  // Names this source to the AudioOutput; unique in the process.
  [[nodiscard]] uint32_t sourceId() const { return sourceId_; }

 private:
  [[nodiscard]] AudioOutput* Output();

  uint32_t sourceId_;
  bool warnedNoOutput_ = false;
};

}  // namespace platform
