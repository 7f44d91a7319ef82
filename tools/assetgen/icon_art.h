#pragma once

#include "canvas.h"

namespace assetgen {

// A coin face: gold rim, embossed star. `lit` false draws the same coin in greys, for
// "not affordable yet".
void DrawCoin(Canvas& canvas, Vec2 centre, float radius, bool lit);

// A five-armed starfish with rounded arm tips, dotted, in warm orange.
void DrawStarfish(Canvas& canvas, Vec2 centre, float radius);

// The dollar sign as a thick stroke, centred on `centre`, `height` pixels tall.
void DrawDollar(Canvas& canvas, Vec2 centre, float height, float stroke, Color color);

}  // namespace assetgen
