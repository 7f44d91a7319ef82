// Calls from the game manager into features that are not in the game yet. Each body stays empty
// until its feature lands and fills it; none pretends to do the feature's work.
#include "game/core/game_manager.h"

namespace game {

// Drift bottles: decides after a collect (and at start-up) whether a bottle floats on the surface.
void GameManager::CheckPing() {}

// Drift bottles: credits a bottle that was fished up.
void GameManager::Getpingzi() {}

// Drift bottles: places or hides the bottle under the sea at a dive start.
void GameManager::PlaceUnderSeaBottle() {}

// Drift bottles: places a scratch ticket or a starfish under the sea at a dive start.
void GameManager::ShowTicketOrHaixingUnderSea() {}

// Scratch card: registers the game manager's handlers with the scratch board.
void GameManager::RegistGGL() {}

// Scratch card: hides the board's background shortly after start-up.
void GameManager::HideGGLBg() {}

// Scratch card: refreshes the ticket counter every frame.
void GameManager::UpdateGGLtimes() {}

// Tutorial: false until the tutorial exists, so every "tutorial running" branch takes the normal path.
bool GameManager::TutorialRunning() const {
  return false;
}

// Tutorial: the step after the first-time gift.
void GameManager::TutorialAfterFirstGive() {}

// Tutorial: the scratch-card step.
void GameManager::TutorialGGL() {}

}  // namespace game
