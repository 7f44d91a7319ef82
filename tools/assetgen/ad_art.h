#pragma once

#include <vector>

#include "sprite_job.h"

namespace assetgen {

// The simulated adverts' full-screen card.
void AddAdSprites(std::vector<SpriteJob>& jobs);

}  // namespace assetgen
