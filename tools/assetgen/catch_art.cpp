// A dive that caught nothing: the bare hook swinging on its line under a few rising bubbles, in the
// settlement panel's place for the best fish. Drawn with dark rims, since it sits on the cream board.
#include "catch_art.h"

#include <cmath>
#include <numbers>

#include "canvas.h"
#include "color.h"
#include "shape.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Canvas CatchEmpty() {
  Canvas c(220, 116);
  const Color ink = Color::Hex(0x2A3440);
  const Paint steel = Linear({96, 0}, Color::Hex(0xF2F6FA), {124, 0}, Color::Hex(0x7D8B9B));
  // The line comes down from above the picture, a little off straight as the hook swings.
  c.Fill(Shape::Capsule({104, -4}, {110, 30}, 3.0F).Grown(1.0F), Color::Hex(0x46505C, 0.8F));
  c.Fill(Shape::Capsule({104, -4}, {110, 30}, 2.0F), Color::Hex(0xE8EEF2));
  c.FillOutlined(Shape::Ellipse({110, 36}, 9, 10), Radial({107, 32}, 12, Color::Hex(0x9AA3AD), Color::Hex(0x4B545E)),
                 ink, 2.5F);
  c.Fill(Shape::Circle({106, 32}, 2.5F), Color::Hex(0xFFFFFF, 0.6F));
  // The bend of the hook, empty: no bait, no fish.
  std::vector<Vec2> bend = {{110, 46}, {110, 84}};
  for (int i = 1; i <= 16; ++i) {
    const float a = static_cast<float>(i) / 16.0F * kPi;
    bend.push_back({96 + 14 * std::cos(a), 84 + 15 * std::sin(a)});
  }
  bend.push_back({82, 70});
  c.Fill(Shape::Polyline(bend, 6.0F).Grown(2.0F), ink);
  c.Fill(Shape::Polyline(bend, 6.0F), steel);
  const Shape point = Shape::Polygon({{78.5F, 75}, {82, 60}, {85.5F, 75}});
  const Shape barb = Shape::Polygon({{85, 68}, {91, 78}, {85, 75}});
  c.FillOutlined(point.Union(barb), steel, ink, 2.0F);
  c.Fill(Shape::Capsule({108, 50}, {108, 80}, 1.5F), Color::Hex(0xFFFFFF, 0.7F));
  // Bubbles drifting up past it, the only thing the hook met.
  const struct {
    Vec2 centre;
    float radius;
  } bubbles[] = {{{150, 78}, 11}, {{166, 48}, 8}, {{156, 22}, 5.5F}, {{60, 56}, 7}, {{52, 30}, 4.5F}};
  for (const auto& b : bubbles) {
    const Shape bubble = Shape::Circle(b.centre, b.radius);
    c.Fill(bubble, Radial({b.centre.x - b.radius * 0.3F, b.centre.y - b.radius * 0.3F}, b.radius * 1.2F,
                          Color::Hex(0xE6F7FF, 0.7F), Color::Hex(0x7CC4EA, 0.75F)));
    c.Fill(bubble.Ring(2.0F), Color::Hex(0x2F6F99));
    c.Fill(Shape::Circle({b.centre.x - b.radius * 0.35F, b.centre.y - b.radius * 0.35F}, b.radius * 0.25F),
           Color::Hex(0xFFFFFF, 0.9F));
  }
  return c;
}

}  // namespace

void AddCatchSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back(
      {"catch_empty.png", "bare hook on its line among a few bubbles: a dive that caught no fish", CatchEmpty});
}

}  // namespace assetgen
