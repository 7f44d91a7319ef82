#pragma once

#include <vector>

#include "sprite_job.h"

namespace assetgen {

// The settlement panel's picture for a dive that brought up no fish.
void AddCatchSprites(std::vector<SpriteJob>& jobs);

}  // namespace assetgen
