#pragma once

// The drift bottle's unit tests play in the game's test world, with the scene's sound player.

#include "tests/game/game_test_world.h"

namespace game::testing {

class BottleWorld : public GameTestWorld {
 public:
  BottleWorld() { AddSoundPlayer(); }
};

}  // namespace game::testing
