// The hidden toggle with the release setting: off, it shows nothing to press and grants nothing.
#include "game/money/zuobi.h"

#include <gtest/gtest.h>

#include "game/core/game_types.h"
#include "game/core/settings.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"

namespace game {
namespace {

// Runs its test once per value of the parameter, which becomes the hiddenToggle setting of a panel
// with two buttons.
class ZuobiTest : public ::testing::TestWithParam<bool> {
 protected:
  ZuobiTest() {
    platform::RegisterPlatformTypes(registry);
    RegisterMoneyTypes(registry);
    // Set before the panel is activated and started, so that Zuobi finds the final value in either
    // phase.
    settings.hiddenToggle = GetParam();
    world.SetService<platform::KeyValueStore>(&store);
    world.SetService<GameSettings>(&settings);
    panel = world.CreateObject("Zuobi");
    world.AddComponent<Zuobi>(*panel);
    for (const char* name : {"biA", "biB"}) {
      platform::GameObject* child = world.CreateObject(name, panel);
      world.AddComponent<platform::Button>(*child);
    }
    panel->Child("biB")->SetActive(false);
    world.Activate(*panel);
    world.RunStartPhase();
  }

  // What ten presses on whichever button shows would do.
  void PressTenTimes() {
    // One press a round: the break keeps a press that swaps the buttons from being followed by a
    // press on the other in the same round. With neither showing, a round does nothing.
    for (int i = 0; i < 10; ++i) {
      for (const char* name : {"biA", "biB"}) {
        platform::GameObject* b = panel->Child(name);
        if (b->activeSelf()) {
          b->GetComponent<platform::Button>()->RunBindings();
          break;
        }
      }
    }
  }

  platform::TypeRegistry registry;
  platform::Log log;
  platform::MemoryStore store{log};
  GameSettings settings;
  // Declared after the registry, log, store and settings it uses, so it is destroyed before them.
  platform::World world{registry, log};
  platform::GameObject* panel = nullptr;
};

TEST_P(ZuobiTest, TenPressesGrantMoneyModeOnlyWhileTheSettingAllowsIt) {
  const bool allowed = GetParam();
  EXPECT_EQ(panel->Child("biA")->activeSelf(), allowed);
  PressTenTimes();
  EXPECT_EQ(store.GetText("abcanshu", ""), allowed ? "11325" : "");
  // Holds in both runs: with the setting off biA never showed, and with it on the ten presses
  // leave neither button showing.
  EXPECT_FALSE(panel->Child("biA")->activeSelf());
  EXPECT_FALSE(panel->Child("biB")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(HiddenToggle, ZuobiTest, ::testing::Bool());

}  // namespace
}  // namespace game
