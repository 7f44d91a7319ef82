#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Fish kinds the sea can hold: the longest line sold reaches row 51.
constexpr int kFishKinds = 51;

// Sprite width and height of a kind: from 110 x 70 for kind 1 up to 300 x 150 for kind 51.
int FishWidth(int kind);
int FishHeight(int kind);

// The fish of `kind`, facing left. Body family, colour, pattern and ornament all follow from the
// kind, and deeper kinds look rarer: stronger colours, longer fins, then glow and gold.
Canvas DrawFish(int kind);

// A few words on the look of a kind, for the sprite list.
std::string DescribeFish(int kind);

}  // namespace assetgen
