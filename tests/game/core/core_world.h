#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/services/asset_folder.h"
#include "platform/services/clock.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game::coretest {

// 1 March 2026, 10:00 local time.
inline platform::LocalTime TestMorning() {
  return {platform::SecondsFromCivil({2026, 3, 1, 10, 0, 0}), 0};
}

// An asset folder with nothing in it: the cost tables stay as a test sets them.
inline std::filesystem::path EmptyAssets() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hookcaster_core_no_assets";
  std::filesystem::create_directories(dir);
  return dir;
}

// A world with the services the game core reaches (memory store, manual clock, asset folder,
// tweens) and a game manager whose counters are plain texts under it.
class CoreWorld {
 public:
  explicit CoreWorld(const std::filesystem::path& assets = HC_ASSETS_DIR) : assets_(assets) {
    platform::RegisterPlatformTypes(registry_);
    RegisterGameManager(registry_);
    RegisterCoreTypes(registry_);
    log.AddSink(
        [this](platform::LogOrigin, platform::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    world.SetService<platform::KeyValueStore>(store.get());
    world.SetService<platform::Clock>(&clock);
    world.SetService<platform::AssetFolder>(&assets_);
  }

  // Builds the manager with its main-screen texts; `start` runs the start-up as a scene load would.
  GameManager& MakeManager(bool start = true) {
    platform::GameObject* object = world.CreateObject("GameManager");
    manager = world.AddComponent<GameManager>(*object);
    manager->jinbiTxt = MakeText("jinbi");
    manager->xianjinTxt = MakeText("xianjin");
    manager->daibiTxt = MakeText("daibi");
    manager->tiliTxt = MakeText("tili");
    manager->LineTxt = MakeText("line");
    manager->HookTxt = MakeText("hook");
    manager->linecost = MakeText("linecost");
    manager->hookcost = MakeText("hookcost");
    manager->shijian = MakeText("shijian");
    manager->jiatilishijian = MakeText("jiatilishijian");
    platform::GameObject* bar = world.CreateObject("bar");
    auto* image = world.AddComponent<platform::Image>(*bar);
    manager->tilijindu = platform::Ref<platform::Image>(&world, bar->handle(), image);
    world.Activate(*object);
    world.Activate(*bar);
    if (start) {
      world.RunStartPhase();
    }
    return *manager;
  }

  platform::Ref<platform::Text> MakeText(const std::string& name) {
    platform::GameObject* o = world.CreateObject(name);
    auto* text = world.AddComponent<platform::Text>(*o);
    world.Activate(*o);
    return platform::Ref<platform::Text>(&world, o->handle(), text);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
    }
  }

  // Runs frames until both cost tables have been read (the files load on a worker thread).
  void WaitForCostTables() {
    for (int i = 0; i < 500 && (manager->lineDic.empty() || manager->hookDic.empty()); ++i) {
      SlowFrames(1);
    }
  }

  // Frames with a little real time between them, so a file load can finish meanwhile.
  void SlowFrames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  platform::Log log;
  std::vector<std::string> logLines;
  platform::TypeRegistry registry_;
  // Before the world: a file still loading when the world goes reads through the folder.
  platform::AssetFolder assets_;
  std::unique_ptr<platform::KeyValueStore> store = platform::MakeMemoryStore(log);
  platform::ManualClock clock{TestMorning()};
  platform::World world{registry_, log};
  platform::TweenSystem tweens{world};
  GameManager* manager = nullptr;
};

}  // namespace game::coretest
