// Layers that give the main screen its motion. Each wraps seamlessly from its right edge to its left,
// so the scene can scroll its texture sideways forever.
#include "idle_art.h"

#include <cmath>
#include <numbers>

#include "canvas.h"
#include "color.h"
#include "shape.h"

namespace assetgen {
namespace {

constexpr int kWidth = 1080;
constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;

// Whole periods across the width, so the strip meets itself at the seam.
float Swell(float x, int periods, float phase) {
  return std::sin(kTwoPi * static_cast<float>(periods) * x / kWidth + phase);
}

Canvas Waves() {
  Canvas c(kWidth, 90);
  std::vector<Vec2> crest;
  std::vector<Vec2> trough;
  for (int x = -12; x <= kWidth + 12; x += 6) {
    const float fx = static_cast<float>(x);
    crest.push_back({fx, 30 + 7 * Swell(fx, 9, 0) + 3 * Swell(fx, 4, 1.3F)});
    trough.push_back({fx, 62 + 6 * Swell(fx, 7, 2.1F)});
  }
  c.Fill(Shape::Polyline(trough, 10), Color::Hex(0xFFFFFF, 0.22F));
  c.Fill(Shape::Polyline(crest, 12), Color::Hex(0xFFFFFF, 0.45F));
  c.Fill(Shape::Polyline(crest, 4), Color::Hex(0xF2FCFF, 0.9F));
  return c;
}

void Cloud(Canvas& c, Vec2 at, float scale) {
  Shape cloud = Shape::Ellipse({at.x, at.y + 18 * scale}, 110 * scale, 30 * scale);
  const float puffs[][3] = {{-60, 0, 38}, {-5, -20, 52}, {55, -4, 40}};
  for (const auto& p : puffs) {
    cloud = cloud.Union(Shape::Circle({at.x + p[0] * scale, at.y + p[1] * scale}, p[2] * scale));
  }
  c.Fill(cloud, Linear({0, at.y - 60 * scale}, Color::Hex(0xFFFFFF, 0.85F), {0, at.y + 40 * scale},
                       Color::Hex(0xE8F5FD, 0.75F)));
}

Canvas Clouds() {
  Canvas c(kWidth, 520);
  // Kept clear of the strip's left and right edges, so nothing is cut at the seam.
  Cloud(c, {380, 120}, 0.8F);
  Cloud(c, {820, 300}, 0.6F);
  Cloud(c, {560, 440}, 0.45F);
  return c;
}

}  // namespace

void AddIdleSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back({"waves.png", "strip of soft white wave crests, wrapping left to right", Waves});
  jobs.push_back({"clouds.png", "strip of light clouds on a clear ground, wrapping left to right", Clouds});
}

}  // namespace assetgen
