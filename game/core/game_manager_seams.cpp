// Calls from the game manager into features that are not in the game yet. Each body stays empty
// until its feature lands and fills it; none pretends to do the feature's work.
#include "game/core/game_manager.h"

namespace game {

// Tutorial: false until the tutorial exists, so every "tutorial running" branch takes the normal path.
bool GameManager::TutorialRunning() const {
  return false;
}

// Tutorial: the step after the first-time gift.
void GameManager::TutorialAfterFirstGive() {}

// Tutorial: the scratch-card step.
void GameManager::TutorialGGL() {}

// Tutorial: no step until the tutorial exists.
int GameManager::TutorialStep() const {
  return 0;
}

// Tutorial: the step that points at a floating bottle the second time round.
void GameManager::TutorialForth() {}

}  // namespace game
