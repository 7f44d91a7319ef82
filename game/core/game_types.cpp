/*
 * Passes one registry through the features' registration functions in a fixed order, so parts that
 * extend GameManager find its core entry already present.
 */
#include "game/core/game_types.h"

namespace game {

void RegisterGameTypes(platform::TypeRegistry& registry) {
  RegisterGameManager(registry);
  RegisterCoreTypes(registry);
  RegisterDiveTypes(registry);
  RegisterRewardsTypes(registry);
  RegisterOffersTypes(registry);
  RegisterAdsTypes(registry);
  RegisterScratchTypes(registry);
  RegisterBottlesTypes(registry);
  RegisterOnboardingTypes(registry);
  RegisterMoneyTypes(registry);
  RegisterEffectsTypes(registry);
}

}  // namespace game
