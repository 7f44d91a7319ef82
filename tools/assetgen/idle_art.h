#pragma once

#include <vector>

#include "sprite_job.h"

namespace assetgen {

// Strips that scroll sideways on the main screen: rolling waves and drifting clouds.
void AddIdleSprites(std::vector<SpriteJob>& jobs);

}  // namespace assetgen
