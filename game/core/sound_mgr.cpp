#include "game/core/sound_mgr.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace game {

SoundMgr* SoundMgr::instance = nullptr;

SoundMgr::~SoundMgr() {
  if (instance == this) {
    instance = nullptr;
  }
}

void SoundMgr::OnCreate() {
  instance = this;
}

void SoundMgr::OnDestroy() {
  // A later scene brings its own player; nothing may keep calling into this one.
  if (instance == this) {
    instance = nullptr;
  }
}

void SoundMgr::PlayAudio(int index) {
  platform::AudioSource* source = audiosource.get();
  if (source == nullptr) {
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= ac.size()) {
    world().log().Error("SoundMgr: no clip " + std::to_string(index) + " in a table of " + std::to_string(ac.size()));
    return;
  }
  // The volume is the source's, and it stays where the last clip put it: the next clip sets it again.
  source->volume = index == kHalfVolumeClip ? 0.5F : 1.0F;
  source->PlayOneShot(ac[static_cast<size_t>(index)]);
}

}  // namespace game
