/*
 * Builds a deliberately sparse object tree by hand in a World, activates it, and judges
 * GGL_Manager only through the captured log line, ready() and the board's resource list.
 */
#include "game/scratch/ggl_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/game_types.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/store/memory_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// A board whose scene leaves parts out: set-up names every missing path in one line, and the
// board then ignores deals and the finger instead of reaching into parts that are not there.
TEST(GGLManagerSetUpTest, NamesEveryMissingPartAndStaysInert) {
  platform::TypeRegistry registry;
  platform::RegisterEngineTypes(registry);
  RegisterGameTypes(registry);
  platform::Log log;
  std::vector<std::string> lines;
  // The vector is declared before the store and the world, so it outlives both, and a line they
  // log while being destroyed still has somewhere to go.
  log.AddSink([&](platform::LogOrigin, platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  std::unique_ptr<platform::KeyValueStore> store = platform::MakeMemoryStore(log);
  platform::World world(registry, log);
  // The world is given a raw pointer; the store is declared first and so outlives it.
  world.SetService<platform::KeyValueStore>(store.get());

  platform::GameObject* root = world.CreateObject("Board");
  auto* board = world.AddComponent<GGL_Manager>(*root);
  platform::GameObject* bg = world.CreateObject("BG", root);
  platform::GameObject* icons = world.CreateObject("Icons", bg);
  // This object gets both components, so its path is the present one that the last search of the
  // line checks for.
  platform::GameObject* cover = world.CreateObject("MaskImage", icons);
  world.AddComponent<platform::Image>(*cover);
  world.AddComponent<platform::RectTransform>(*cover);
  // Activation comes after the tree is finished. No frame has run when the next checks read
  // ready() and the log, so set-up cannot be waiting for one.
  world.Activate(*root);

  EXPECT_FALSE(board->ready());
  // An assert, because the code below indexes lines[0].
  ASSERT_EQ(lines.size(), 1U);
  const std::string& line = lines[0];
  for (const char* path :
       {"Board/BG/MaskCamera: no object", "Board/BG/Icons/BG: no object", "Board/BG/Icons/Lock/btn_Lock: no object",
        "Board/BG/Reward/BG/btn_Double: no object", "Board/BG/Luck/Text: no object"}) {
    EXPECT_NE(line.find(path), std::string::npos) << path << " in " << line;
  }
  // Searching for the tail of the path catches the part under any prefix, so a present part listed
  // as missing fails the test.
  EXPECT_EQ(line.find("Icons/MaskImage"), std::string::npos) << line;

  board->SetGGL("", 10, "", 1000);
  world.RunFrame();
  // The frame before this check gives a deal that was merely put off until the next update the
  // chance to show up as well.
  EXPECT_TRUE(board->_loadFromResources.empty());
}

}  // namespace
}  // namespace game
