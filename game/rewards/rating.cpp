// The rating prompt: it opens once in a profile's life, at the fourth collected catch, and can take
// the player to the game's page in the store.

#include <string>

#include "game/core/game_manager.h"
#include "game/core/settings.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/app_identity.h"
#include "platform/services/url_opener.h"

namespace game {

namespace {

constexpr const char* kDetailsPath = "/store/apps/details?id=";

}  // namespace

// "berate" counts 4, 3, 2, 1, 0 (the prompt), then on below zero: the prompt never comes back.
void GameManager::CheckRate() {
  set_beRateTimes(beRateTimes() - 1);
  if (beRateTimes() == 0) {
    platform::SetActiveIfAny(RateUsUI, true);
  }
}

// NOLINTNEXTLINE(readability-make-member-function-const): it hides the prompt through its reference
void GameManager::CloseRate() {
  platform::SetActiveIfAny(RateUsUI, false);
}

void GameManager::OpenRateURL() {
  const auto* settings = world().Service<GameSettings>();
  const auto* identity = world().Service<platform::AppIdentity>();
  auto* opener = world().Service<platform::UrlOpener>();
  if (settings == nullptr || identity == nullptr || opener == nullptr) {
    world().log().EngineError(
        "GameManager: no settings, application identity or URL opener; the store page stays shut");
  } else {
    opener->Open(settings->storeUrl + kDetailsPath + identity->identifier);
    world().log().Info("installer: " + (identity->installer.empty() ? std::string("none") : identity->installer));
  }
  platform::SetActiveIfAny(RateUsUI, false);
}

}  // namespace game
