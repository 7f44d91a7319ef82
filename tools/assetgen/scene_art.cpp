/*
 * Paints the two full-height sea backgrounds in code: a top picture with sky, sun and wavy
 * surface, and a deep-water picture meant to be stacked below it and repeated. AddSceneSprites
 * only queues the two painters; each builds and returns its own canvas when its job is drawn. Both
 * colour every pixel first, then lay shapes over it from back to front, so the order of the fills
 * is the order of depth. They share the deep-water colour, the side shading and the ray function,
 * and the join between the pictures depends on these staying equal.
 */
#include <cmath>
#include <numbers>

#include "rng.h"
#include "sprite_job.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// The sprite description in AddSceneSprites repeats this height as plain text, so change both
// together.
constexpr float kSurfaceY = 1200.0F;
// Where the top picture ends and the repeating depth picture begins, the water has this colour,
// so the two join without a seam.
const Color kDeepWater = Color::Hex(0x1D68A8);

// The two sines add up to at most 10 pixels, so the surface stays between y = 1190 and 1210.
float SurfaceAt(float x) {
  return kSurfaceY + 7.0F * std::sin(2.0F * kPi * x / 270.0F) + 3.0F * std::sin(2.0F * kPi * x / 97.0F + 1.3F);
}

// Soft slanting sun rays; periodic in y over one picture height so the depth picture tiles.
float RayLight(float x, float y) {
  // y enters only through whole multiples of this phase, which is what makes row 1920 equal row 0.
  // A factor such as 1.5 would leave a visible step at each repeat.
  const float phase = 2.0F * kPi * y / static_cast<float>(kHeight);
  float light = 0;
  constexpr float kCentres[] = {140, 380, 610, 830, 1000};
  constexpr float kWidths[] = {70, 110, 60, 95, 55};
  for (int i = 0; i < 5; ++i) {
    const float cx = kCentres[i] + 60.0F * std::sin(phase + static_cast<float>(i) * 1.7F);
    const float d = (x - cx) / kWidths[i];
    // Each ray is a bell curve across x whose strength swings between 0.2 and 1.0 down the
    // picture, so no ray goes fully dark.
    light += std::exp(-d * d) * (0.6F + 0.4F * std::sin(phase * 2.0F + static_cast<float>(i)));
  }
  return light;
}

void DrawCloud(Canvas& c, Vec2 at, float scale) {
  Shape cloud = Shape::Ellipse({at.x, at.y + 18 * scale}, 120 * scale, 34 * scale);
  const float puffs[][3] = {{-70, 0, 42}, {-15, -22, 58}, {50, -8, 46}, {95, 10, 30}};
  for (const auto& p : puffs) {
    cloud = cloud.Union(Shape::Circle({at.x + p[0] * scale, at.y + p[1] * scale}, p[2] * scale));
  }
  // The bluish copy goes down first and 8 * scale lower, so only its lower rim shows as the
  // cloud's shaded underside.
  c.Fill(cloud.Translated(0, 8 * scale), Color::Hex(0x9CCBEB, 0.5F));
  c.Fill(cloud, Linear({0, at.y - 60 * scale}, Color::Hex(0xFFFFFF), {0, at.y + 50 * scale}, Color::Hex(0xE4F3FC)));
}

Canvas SeaTop() {
  Canvas c(kWidth, kHeight);
  c.FillAll([](float x, float y) {
    // Sky runs 2 pixels past the wave line, which puts the hard colour change under the foam
    // stroke drawn later.
    if (y < SurfaceAt(x) + 2.0F) {
      return Color::Hex(0x3FA9F0).Mix(Color::Hex(0xD4F1FF), SmoothStep(0, kSurfaceY, y));
    }
    // Depth is 0 at the mean surface and 1 at the bottom edge. There the side darkening reaches
    // its full 12 percent and the rays their full 0.09, the same values SeaDepth uses on every
    // row, so the bottom row meets the top of that picture.
    const float depth = (y - kSurfaceY) / (kHeight - kSurfaceY);
    const float side = std::abs(x - kWidth * 0.5F) / (kWidth * 0.5F);
    const Color water =
        Color::Hex(0x3CC3E6).Mix(kDeepWater, SmoothStep(0.0F, 1.0F, depth)).Scaled(1.0F - 0.12F * side * side * depth);
    const float rays = RayLight(x, y) * 0.09F * SmoothStep(0.0F, 0.35F, depth);
    return water.Mix(Color::Hex(0xBDEBFF), rays);
  });

  const Vec2 sun{835, 300};
  c.Glow(Shape::Circle(sun, 80), Color::Hex(0xFFF6B0, 0.7F), 45);
  c.Fill(Shape::Circle(sun, 80), Radial({815, 280}, 90, Color::Hex(0xFFFDE8), Color::Hex(0xFFD83D)));
  DrawCloud(c, {230, 250}, 1.0F);
  DrawCloud(c, {690, 560}, 0.7F);
  DrawCloud(c, {130, 760}, 0.55F);
  DrawCloud(c, {960, 880}, 0.5F);

  // A far-off island on the horizon for depth.
  const Shape island =
      Shape::Ellipse({170, kSurfaceY + 10}, 210, 52).Union(Shape::Ellipse({300, kSurfaceY + 14}, 130, 30));
  c.Fill(island.Intersect(Shape::HalfPlane({0, kSurfaceY}, {1, kSurfaceY}, {0, 0, 600, kSurfaceY + 2})),
         Color::Hex(0x7FC4B8));
  c.Fill(Shape::Ellipse({960, kSurfaceY + 6}, 150, 26)
             .Intersect(Shape::HalfPlane({0, kSurfaceY}, {1, kSurfaceY}, {700, 0, 1080, kSurfaceY + 2})),
         Color::Hex(0x9ACFE0));

  // The surface line: a bright foam edge over the wavy boundary, a darker band just below.
  std::vector<Vec2> surface;
  // The points start at -10 and end at 1088, so the ends of the strokes fall outside the picture.
  for (int x = -10; x <= kWidth + 10; x += 6) {
    surface.push_back({static_cast<float>(x), SurfaceAt(static_cast<float>(x))});
  }
  std::vector<Vec2> under;
  for (const Vec2& p : surface) {
    under.push_back({p.x, p.y + 16});
  }
  c.Fill(Shape::Polyline(under, 18), Color::Hex(0x2A9FD0, 0.35F));
  c.Fill(Shape::Polyline(surface, 9), Color::Hex(0xFFFFFF, 0.9F));
  c.Fill(Shape::Polyline(surface, 3), Color::Hex(0xE6FAFF));

  // Calm ripples where the boat floats, in the middle.
  for (int i = 0; i < 3; ++i) {
    // Each ripple is wider, lower and fainter than the last: radii 150, 220 and 290 with opacity
    // 0.28, 0.21 and 0.14.
    const float rx = 150.0F + 70.0F * static_cast<float>(i);
    c.Fill(Shape::Ellipse({540, kSurfaceY + 30 + 16 * static_cast<float>(i)}, rx, 10).Ring(3),
           Color::Hex(0xFFFFFF, 0.28F - 0.07F * static_cast<float>(i)));
  }
  // Glints on the water just under the surface.
  Rng rng(11);
  // Glints and the bubbles below share one random sequence, so adding or moving a draw here
  // changes everything placed after it.
  for (int i = 0; i < 26; ++i) {
    const float x = rng.Range(20, 1060);
    const float y = kSurfaceY + rng.Range(40, 260);
    const float w = rng.Range(14, 40);
    c.Fill(Shape::Capsule({x - w, y}, {x + w, y}, 4), Color::Hex(0xFFFFFF, rng.Range(0.1F, 0.25F)));
  }
  for (int i = 0; i < 14; ++i) {
    const Vec2 p{rng.Range(40, 1040), rng.Range(kSurfaceY + 250, 1880)};
    const float r = rng.Range(4, 11);
    c.Fill(Shape::Circle(p, r).Ring(2), Color::Hex(0xFFFFFF, 0.35F));
  }
  return c;
}

void DrawRock(Canvas& c, Vec2 at, float rx, float ry, float tint) {
  // Despite its name, `tint` never touches the colours; it only scales the ellipse's last
  // argument. The callers pass 1 and -1, so the two rocks of a pair get opposite values.
  const Shape rock = Shape::Ellipse(at, rx, ry, 0.15F * tint);
  c.FillOutlined(rock, Linear({at.x, at.y - ry}, Color::Hex(0x3D6E8A), {at.x, at.y + ry}, Color::Hex(0x1E3F58)),
                 Color::Hex(0x122A3C), 5);
  c.Fill(Shape::Ellipse({at.x - rx * 0.25F, at.y - ry * 0.45F}, rx * 0.45F, ry * 0.18F).Intersect(rock),
         Color::Hex(0x7FB2C9, 0.35F));
}

void DrawWeed(Canvas& c, Vec2 base, float length, float sway, Color color) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= 30; ++i) {
    const float t = static_cast<float>(i) / 30.0F;
    // The sideways swing is multiplied by t, so the root stays exactly on `base` and the tip moves
    // most. The term in base.y gives weeds rooted at different heights different curves.
    pts.push_back({base.x + sway * std::sin(t * 3.5F * kPi / 2 + base.y * 0.01F) * t, base.y - t * length});
  }
  c.Fill(Shape::Polyline(pts, 16).Grown(3), color.Scaled(0.55F));
  c.Fill(Shape::Polyline(pts, 16), color);
  // Four leaves, at points 6, 12, 18 and 24, alternate left and right. Each centre is 18 pixels
  // off the stem, equal to the leaf's half-length, so its inner end still meets the stem.
  for (int i = 6; i < 30; i += 6) {
    const Vec2 p = pts[static_cast<std::size_t>(i)];
    const float side = (i / 6) % 2 == 0 ? 1.0F : -1.0F;
    c.FillOutlined(Shape::Ellipse({p.x + side * 18, p.y - 6}, 18, 7, side * -0.5F), color, color.Scaled(0.55F), 3);
  }
}

// Deep water that repeats vertically; rocks and weeds keep clear of the top and bottom rows so
// stacked copies meet cleanly.
Canvas SeaDepth() {
  Canvas c(kWidth, kHeight);
  c.FillAll([](float x, float y) {
    const float side = std::abs(x - kWidth * 0.5F) / (kWidth * 0.5F);
    const Color water = kDeepWater.Scaled(1.0F - 0.12F * side * side);
    return water.Mix(Color::Hex(0xBDEBFF), RayLight(x, y) * 0.09F);
  });
  Rng rng(7);
  struct Cluster {
    float x;
    float y;
    bool left;
  };
  // Clusters sit on the side edges and `dir` points inwards. The highest weed tip is 420 - 30 -
  // 250 = 140 and the lowest rock ends near 1815, so neither touches a tiling edge.
  const Cluster clusters[] = {{0, 420, true}, {1080, 980, false}, {0, 1480, true}, {1080, 1690, false}};
  for (const Cluster& k : clusters) {
    const float dir = k.left ? 1.0F : -1.0F;
    for (int i = 0; i < 2; ++i) {
      DrawWeed(c, {k.x + dir * rng.Range(40, 110), k.y - rng.Range(0, 30)}, rng.Range(170, 250), rng.Range(16, 30),
               i == 0 ? Color::Hex(0x3FAE6A) : Color::Hex(0x2E9A7A));
    }
    // Rocks come after the weeds so that they overlap the roots.
    DrawRock(c, {k.x + dir * 40, k.y + 40}, 120, 80, dir);
    DrawRock(c, {k.x + dir * 140, k.y + 80}, 70, 45, -dir);
  }
  for (int i = 0; i < 18; ++i) {
    // With radii below 9, these limits keep every bubble between y = 51 and 1869, so none is cut
    // where copies meet.
    const Vec2 p{rng.Range(60, 1020), rng.Range(60, 1860)};
    const float r = rng.Range(3, 9);
    c.Fill(Shape::Circle(p, r).Ring(2), Color::Hex(0xFFFFFF, 0.22F));
  }
  return c;
}

}  // namespace

// The descriptions end up as cells of the README table, so a `|` or a line break in one would
// break its row.
void AddSceneSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back({"sea_top.png",
                  "sky with sun and clouds, sea surface around y = 1200 (calm spot for the boat "
                  "at x = 540), water below fading to the deep-water colour",
                  SeaTop});
  jobs.push_back({"sea_depth.png",
                  "deep water that tiles vertically: faint light rays, rocks and weeds at the "
                  "sides; its colour matches the bottom of sea_top.png",
                  SeaDepth});
}

}  // namespace assetgen
