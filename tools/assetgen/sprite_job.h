#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// One picture to produce: its path under sprites/, a line for the sprite list, and how to draw it.
struct SpriteJob {
  std::string file;
  std::string description;
  std::function<Canvas()> draw;
};

// Each art module lists the pictures it draws.
void AddFishSprites(std::vector<SpriteJob>& jobs);
void AddUiSprites(std::vector<SpriteJob>& jobs);
void AddIconSprites(std::vector<SpriteJob>& jobs);
void AddSceneSprites(std::vector<SpriteJob>& jobs);
void AddFishermanSprites(std::vector<SpriteJob>& jobs);
void AddScratchSprites(std::vector<SpriteJob>& jobs);
void AddBottleSprites(std::vector<SpriteJob>& jobs);

}  // namespace assetgen
