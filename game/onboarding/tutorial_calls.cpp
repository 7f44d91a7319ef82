// The game manager's calls into the tutorial: whether it still runs, the step after a cash reward
// or a collect, and the scratch-card hint.
#include "game/core/game_manager.h"
#include "game/onboarding/tutorial.h"

namespace game {

bool GameManager::TutorialRunning() const {
  return Tutorial::instance != nullptr && Tutorial::instance->NeedTutorial();
}

void GameManager::TutorialAfterFirstGive() {
  if (Tutorial::instance != nullptr) {
    Tutorial::instance->AfterFirtGive();
  }
}

void GameManager::TutorialGGL() {
  if (Tutorial::instance != nullptr) {
    Tutorial::instance->GGLTutorial();
  }
}

}  // namespace game
