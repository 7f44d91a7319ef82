#pragma once

// The dive's unit tests play in the game's test world, with templates built by hand here (a
// rectangle, an image, a box and a Fish for every fish kind), so the tests do not depend on the
// asset files.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_manager.h"
#include "game/dive/fish.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/game/game_test_world.h"

namespace game::testing {

// Fish kinds are built 100 units wide and 50 tall, plus the kind number, so widths tell kinds apart.
inline float TestFishWidth(int kind) {
  return 100.0F + static_cast<float>(kind);
}

class HandBuiltTemplates : public platform::TemplateSource {
 public:
  platform::GameObject* BuildTemplate(platform::World& world, std::string_view path) override {
    requests.emplace_back(path);
    if (missing.count(std::string(path)) != 0) {
      // As the scene loader does: a template that is not there is the source's line to write.
      world.log().EngineError("no template file for '" + std::string(path) + "'");
      return nullptr;
    }
    constexpr std::string_view kFishPrefix = "FishPrefab/fish";
    if (path.substr(0, kFishPrefix.size()) == kFishPrefix) {
      const int kind = std::stoi(std::string(path.substr(kFishPrefix.size())));
      platform::GameObject* o = world.CreateObject("fish" + std::to_string(kind));
      world.AddComponent<platform::RectTransform>(*o)->size = {TestFishWidth(kind), 50};
      world.AddComponent<platform::Image>(*o);
      world.AddComponent<platform::BoxCollider2D>(*o);
      world.AddComponent<Fish>(*o);
      return o;
    }
    if (path == "bubble_sea") {
      platform::GameObject* o = world.CreateObject("bubble_sea");
      world.AddComponent<platform::Image>(*o);
      return o;
    }
    if (path == "jinbidi") {
      platform::GameObject* o = world.CreateObject("jinbidi");
      world.AddComponent<platform::Image>(*o);
      platform::GameObject* label = world.CreateObject("Text", o);
      world.AddComponent<platform::Text>(*label);
      return o;
    }
    return nullptr;
  }

  std::set<std::string> missing;
  std::vector<std::string> requests;
};

// The game's test world with hand-built templates and a game manager with its view, fish layer and
// bubble layer. GameManager sits on an object that is never activated, so its start-up does not
// run: the tests call the dive's operations on it directly.
class DiveWorld : public GameTestWorld {
 public:
  explicit DiveWorld(uint64_t seed = 7) : GameTestWorld(seed) {
    world.SetTemplateSource(&templates);
    platform::GameObject* systems = world.CreateObject("GameManager");
    gm = world.AddComponent<GameManager>(*systems);
    view = world.CreateObject("View");
    fishLayer = world.CreateObject("Fish", view);
    bubbleLayer = world.CreateObject("Bubbles", view);
    world.Activate(*view);
    gm->mainCam = view->ref();
    gm->fishParent = fishLayer->ref();
    gm->seaParent = bubbleLayer->ref();
  }

  HandBuiltTemplates templates;
  GameManager* gm = nullptr;
  platform::GameObject* view = nullptr;
  platform::GameObject* fishLayer = nullptr;
  platform::GameObject* bubbleLayer = nullptr;
};

}  // namespace game::testing
