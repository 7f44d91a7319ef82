#pragma once

// The small world the game's unit tests build on: every component type of the game, a memory
// store, seeded random numbers, recorded audio, tweens, the pointer and 2D triggers, and on request
// the scene's sound player with its clip table. Objects are built by hand in each test, so the tests
// do not depend on the scene files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_types.h"
#include "game/core/sound_mgr.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/core/log.h"
#include "platform/physics2d/physics2d.h"
#include "platform/platform_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"

namespace game::testing {

inline const platform::TypeRegistry& GameTestRegistry() {
  static const platform::TypeRegistry registry = [] {
    platform::TypeRegistry r;
    platform::RegisterEngineTypes(r);
    RegisterGameTypes(r);
    return r;
  }();
  return registry;
}

class GameTestWorld {
 public:
  explicit GameTestWorld(uint64_t seed = 7) : random(seed) {
    log.AddSink([this](platform::LogOrigin /*origin*/, platform::LogLevel level, std::string_view line) {
      if (level == platform::LogLevel::Error) {
        errors.emplace_back(line);
      }
    });
    world.SetService<platform::KeyValueStore>(&store);
    world.SetService<platform::Random>(&random);
    world.SetService<platform::AudioOutput>(&audio);
  }

  // The scene's sound player, playing clip i as "sounds/clipNN" through its own audio source.
  SoundMgr* AddSoundPlayer() {
    platform::GameObject* sound = world.CreateObject("Sound");
    auto* source = world.AddComponent<platform::AudioSource>(*sound);
    auto* player = world.AddComponent<SoundMgr>(*sound);
    player->audiosource = platform::Ref<platform::AudioSource>(&world, sound->handle(), source);
    for (int i = 0; i < 21; ++i) {
      player->ac.push_back({"sounds/clip" + std::string(i < 10 ? "0" : "") + std::to_string(i)});
    }
    world.Activate(*sound);
    return player;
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
  std::vector<std::string> errors;
  platform::MemoryStore store{log};
  platform::Random random;
  platform::RecordingAudioOutput audio;
  platform::World world{GameTestRegistry(), log};
  platform::PointerInput pointer{world};
  platform::TweenSystem tweens{world};
  platform::Physics2D physics{world};
};

}  // namespace game::testing
