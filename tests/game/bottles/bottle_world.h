#pragma once

// A small world for the drift bottle's unit tests: the engine types, the dive's sound player with
// its clip table, tweens, a memory store and the bottle's own types.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_types.h"
#include "game/core/sound_mgr.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween_system.h"

namespace game::testing {

inline const platform::TypeRegistry& BottleRegistry() {
  static const platform::TypeRegistry registry = [] {
    platform::TypeRegistry r;
    platform::RegisterEngineTypes(r);
    RegisterGameTypes(r);
    return r;
  }();
  return registry;
}

class BottleWorld {
 public:
  BottleWorld() {
    world.SetService<platform::KeyValueStore>(&store);
    world.SetService<platform::Random>(&random);
    world.SetService<platform::AudioOutput>(&audio);
    platform::GameObject* sound = world.CreateObject("Sound");
    auto* source = world.AddComponent<platform::AudioSource>(*sound);
    auto* player = world.AddComponent<SoundMgr>(*sound);
    player->audiosource = platform::Ref<platform::AudioSource>(&world, sound->handle(), source);
    for (int i = 0; i < 21; ++i) {
      player->ac.push_back({"sounds/clip" + std::string(i < 10 ? "0" : "") + std::to_string(i)});
    }
    world.Activate(*sound);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
    }
  }

  // Clip numbers played so far, read back from "sounds/clipNN".
  std::vector<int> TakeSounds() {
    std::vector<int> out;
    for (const auto& p : audio.TakePlayed()) {
      out.push_back(std::stoi(p.clip.substr(p.clip.size() - 2)));
    }
    return out;
  }

  platform::Log log;
  platform::MemoryStore store{log};
  platform::Random random{7};
  platform::RecordingAudioOutput audio;
  platform::World world{BottleRegistry(), log};
  platform::TweenSystem tweens{world};
};

}  // namespace game::testing
