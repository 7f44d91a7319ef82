/*
 * Turns a component's play and stop requests into calls on the world's AudioOutput, tagged with an
 * id from a process-wide counter so that one source's stop can be told from another's. Each
 * request looks the output up again and is dropped when there is none.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

namespace {
// Main thread only, like every component.
uint32_t nextSourceId = 1;
}  // namespace

AudioSource::AudioSource() : sourceId_(nextSourceId++) {}

AudioOutput* AudioSource::Output() {
  auto* out = world().Service<AudioOutput>();
  // The flag limits this to one line per source, however often it is used in a silent world.
  if (out == nullptr && !warnedNoOutput_) {
    warnedNoOutput_ = true;
    world().log().EngineError("audio source on '" + gameObject().Path() + "': no audio output in this world; silent");
  }
  return out;
}

void AudioSource::PlayOneShot(const AudioClip& clip) {
  if (clip.empty()) {
    world().log().EngineError("audio source on '" + gameObject().Path() + "': no clip to play");
    return;
  }
  // A volume of 1.5 goes out as 1, and -0.2 as 0.
  if (AudioOutput* out = Output()) {
    // Not-a-number falls to silence rather than reaching the mixer.
    out->Play(clip.path, volume > 0.0F ? std::min(volume, 1.0F) : 0.0F, sourceId_);
  }
}

void AudioSource::Stop() {
  if (AudioOutput* out = Output()) {
    out->StopSource(sourceId_);
  }
}

}  // namespace platform
