#include "game/core/game_types.h"

namespace game {

void RegisterGameTypes(platform::TypeRegistry& registry) {
  RegisterGameManager(registry);
  RegisterCoreTypes(registry);
  RegisterDiveTypes(registry);
  RegisterRewardsTypes(registry);
  RegisterAdsTypes(registry);
  RegisterScratchTypes(registry);
  RegisterOnboardingTypes(registry);
  RegisterMoneyTypes(registry);
}

}  // namespace game
