#pragma once

#include <vector>

#include "sprite_job.h"

namespace assetgen {

// Main-screen pieces drawn for legibility: the upgrade button's waiting look.
void AddHudSprites(std::vector<SpriteJob>& jobs);

}  // namespace assetgen
