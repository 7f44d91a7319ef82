#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class AudioSource;
}

namespace game {

// The scene's one sound player: a table of numbered clips played through one audio source.
class SoundMgr : public platform::Component {
 public:
  static SoundMgr* instance;

  void OnCreate() override;
  void OnDestroy() override;

  // Plays clip `index` once; clip 4 (hooks full) at half volume, every other at full volume.
  void PlayAudio(int index);

  platform::Ref<platform::AudioSource> audiosource;
  std::vector<std::string> ac;  // clip resource paths, at least 21
};

// Plays a clip through the scene's sound player, if there is one.
inline void PlaySound(int index) {
  if (SoundMgr::instance != nullptr) {
    SoundMgr::instance->PlayAudio(index);
  }
}

}  // namespace game
