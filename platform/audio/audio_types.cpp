/*
 * Binds text names to AudioSource's volume and its two operations, so that they can be reached by
 * name.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/type_builder.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
  Register<AudioSource>(registry, "AudioSource")
      .Field("volume", &AudioSource::volume)
      .Op("PlayOneShot", &AudioSource::PlayOneShot)
      .Op("Stop", &AudioSource::Stop);
}

}  // namespace platform
