#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

// Registers every component type of the game, feature by feature. Called once by the bootstrap,
// after the engine's own types.
void RegisterGameTypes(platform::TypeRegistry& registry);

// One entry per feature. The game manager's core part comes first: every feature after it extends
// the manager with its own fields and operations.
void RegisterGameManager(platform::TypeRegistry& registry);
void RegisterDiveTypes(platform::TypeRegistry& registry);
void RegisterCoreTypes(platform::TypeRegistry& registry);
void RegisterRewardsTypes(platform::TypeRegistry& registry);
void RegisterOffersTypes(platform::TypeRegistry& registry);
void RegisterAdsTypes(platform::TypeRegistry& registry);
void RegisterScratchTypes(platform::TypeRegistry& registry);
void RegisterBottlesTypes(platform::TypeRegistry& registry);
void RegisterOnboardingTypes(platform::TypeRegistry& registry);
void RegisterMoneyTypes(platform::TypeRegistry& registry);
// The components that only show what the others do (pop-up motion, the trophy, the depth readout).
void RegisterEffectsTypes(platform::TypeRegistry& registry);

}  // namespace game
