// The game manager's calls into the tutorial: whether it still runs, its step and the steps a floating
// bottle, a cash reward or a collect lead to, and the scratch-card hint.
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

int GameManager::TutorialStep() const {
  return Tutorial::instance != nullptr ? Tutorial::instance->step : 0;
}

void GameManager::TutorialForth() {
  if (Tutorial::instance != nullptr) {
    Tutorial::instance->ForthTutorial();
  }
}

void GameManager::TutorialGGL() {
  if (Tutorial::instance != nullptr) {
    Tutorial::instance->GGLTutorial();
  }
}

}  // namespace game
