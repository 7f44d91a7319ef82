// Icons flying to the counters when coins, cash, starfish tokens or a scratch ticket are won. They
// are only a show: the balances are changed by the callers. The starfish flight also clears the
// starfish flag, and the first ticket flight unlocks the scratch card with its tutorial.

#include <string_view>

#include "game/core/game_manager.h"
#include "game/core/sound_mgr.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {

constexpr int kIconsPerFlight = 6;
constexpr float kFlightSeconds = 1;
// Icons start at random points below the middle of the view: x in [-200, 200), y in [-1000, -600).
constexpr int kStartXMin = -200;
constexpr int kStartXMax = 200;
constexpr int kStartYMin = -1000;
constexpr int kStartYMax = -600;
constexpr int kSoundFlight = 20;

// Flies `count` icons of `templatePath` to where `target` is now; a target that moves later does
// not pull the icons along.
void Fly(GameManager& gm, std::string_view templatePath, int count, const platform::Ref<platform::GameObject>& target) {
  platform::World& world = gm.world();
  const platform::GameObject* to = target.get();
  auto* tweens = world.Service<platform::TweenSystem>();
  auto* random = world.Service<platform::Random>();
  if (to == nullptr || tweens == nullptr || random == nullptr) {
    world.log().Error("GameManager: flight of " + std::string(templatePath) +
                      " needs its target, the tweens and random numbers; no icons fly");
    return;
  }
  const platform::Vec3 destination = to->position();
  platform::GameObject* view = gm.mainCam.get();
  for (int n = 0; n < count; ++n) {
    platform::GameObject* icon = world.Instantiate(templatePath, view, true);
    if (icon == nullptr) {
      return;  // the world has logged the missing template
    }
    icon->SetLocalScale({1, 1, 1});
    const auto x = static_cast<float>(random->Range(kStartXMin, kStartXMax));
    const auto y = static_cast<float>(random->Range(kStartYMin, kStartYMax));
    icon->SetLocalPosition({x, y, 0});
    icon->SetActive(true);
    tweens->Move(*icon, destination, kFlightSeconds).OnComplete([ref = icon->ref()] {
      if (platform::GameObject* arrived = ref.get()) {
        arrived->world().Destroy(*arrived);
      }
    });
  }
}

}  // namespace

void GameManager::JBfeitexiao() {
  Fly(*this, "jinbifeitexiao", kIconsPerFlight, jbFeiDestination);
  PlaySound(kSoundFlight);
}

void GameManager::XJfeitexiao() {
  Fly(*this, "xianjinfeitexiao", kIconsPerFlight, xjFeiDestination);
  PlaySound(kSoundFlight);
}

void GameManager::Hxfeitexiao() {
  // Tokens exist only in money mode; in the plain variant the starfish flag stays as it is.
  if (!shiB()) {
    return;
  }
  Fly(*this, "haixingfeitexiao", kIconsPerFlight, hxFeiDestination);
  isHaixing = false;
  PlaySound(kSoundFlight);
}

void GameManager::Ticketfeitexiao() {
  if (!shiB()) {
    return;
  }
  Fly(*this, "ticketFeitexiao", 1, ticketFeiDestination);
  // The first ticket ever caught opens the scratch card for good.
  if (!hasGGLtutorial() && isTicket()) {
    set_hasGGLtutorial(true);
    TutorialGGL();
    if (gglBtn) {
      gglBtn->SetActive(true);
    }
    set_isShowGGLbtn(true);
  }
  PlaySound(kSoundFlight);
}

}  // namespace game
