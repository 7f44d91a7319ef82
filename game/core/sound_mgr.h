#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class AudioSource;
}

namespace game {

// The scene's one sound player: a table of numbered clips played through one audio source.
class SoundMgr : public platform::Component {
 public:
  // Clip 4 (hooks full) plays at this volume; every other clip at full volume.
  static constexpr int kHalfVolumeClip = 4;

  static SoundMgr* instance;

  SoundMgr() = default;
  // The world tears its objects down without hooks when the game quits, so the instance is also
  // let go here: a relaunched scene must never reach the old player.
  ~SoundMgr() override;
  SoundMgr(const SoundMgr&) = delete;
  SoundMgr& operator=(const SoundMgr&) = delete;

  void OnCreate() override;
  void OnDestroy() override;

  // Plays clip `index` once; several clips may sound at the same time.
  void PlayAudio(int index);

  platform::Ref<platform::AudioSource> audiosource;
  std::vector<platform::AudioClip> ac;  // the clip table, at least 21 entries
};

// Plays a clip through the scene's sound player, if there is one.
inline void PlaySound(int index) {
  if (SoundMgr::instance != nullptr) {
    SoundMgr::instance->PlayAudio(index);
  }
}

}  // namespace game
