// The drift bottle: the bottle full and empty, its contents, the waves it floats in and the hint
// bubble above it. The bottle, the empty bottle and the contents share one frame, so the contents
// lie exactly inside the bottle when both are drawn at the same place and size.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "icon_art.h"
#include "sprite_job.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 280;
// Centre line of the bottle and the top of its body within the frame.
constexpr float kMidX = 100;
constexpr float kBodyTop = 112;
constexpr float kBodyBottom = 246;
constexpr float kBodyHalfWidth = 54;

// The glass outline: a round-shouldered body under a narrow neck with a lip.
Shape Glass() {
  const Shape body = Shape::RoundedRect({kMidX - kBodyHalfWidth, kBodyTop, kMidX + kBodyHalfWidth, kBodyBottom}, 30);
  const Shape shoulders = Shape::Ellipse({kMidX, kBodyTop + 6}, kBodyHalfWidth, 40);
  const Shape neck = Shape::RoundedRect({kMidX - 19, 52, kMidX + 19, kBodyTop}, 9);
  const Shape lip = Shape::RoundedRect({kMidX - 25, 50, kMidX + 25, 64}, 6);
  return body.Union(shoulders).Union(neck).Union(lip);
}

// A cork pushed into the neck, its top showing above the lip.
void DrawCork(Canvas& c, bool lit) {
  const Shape cork = Shape::RoundedRect({kMidX - 16, 22, kMidX + 16, 62}, 6);
  const Color wood = lit ? Color::Hex(0xC98A4B) : Color::Hex(0xA89A8C);
  c.FillOutlined(cork, Linear({kMidX - 16, 0}, wood.Scaled(1.15F), {kMidX + 16, 0}, wood.Scaled(0.75F)),
                 Color::Hex(0x4A2C12), 2.5F);
  for (const float y : {32.0F, 44.0F}) {
    c.Fill(Shape::Circle({kMidX - 6, y}, 2.2F), wood.Scaled(0.6F));
    c.Fill(Shape::Circle({kMidX + 7, y + 5}, 1.8F), wood.Scaled(0.6F));
  }
}

// Glass tinted `tint`, with a rim, a bright streak down the left and a darker foot.
void DrawGlass(Canvas& c, Color tint, Color rim, float clarity) {
  const Shape glass = Glass();
  c.Fill(glass.Grown(3).Translated(0, 5), Color::Hex(0x000000, 0.16F));
  c.FillOutlined(glass,
                 Linear({kMidX - kBodyHalfWidth, 0}, tint.Mix(Color::Hex(0xFFFFFF), 0.45F).WithAlpha(clarity),
                        {kMidX + kBodyHalfWidth, 0}, tint.Scaled(0.7F).WithAlpha(clarity + 0.15F)),
                 rim, 4);
  c.Fill(Shape::Ellipse({kMidX, kBodyBottom - 12}, kBodyHalfWidth - 10, 9).Intersect(glass),
         tint.Scaled(0.55F).WithAlpha(0.5F));
  c.Fill(Shape::Capsule({kMidX - 36, kBodyTop + 10}, {kMidX - 38, kBodyBottom - 34}, 9).Intersect(glass.Grown(-5)),
         Color::Hex(0xFFFFFF, 0.55F));
  c.Fill(Shape::Capsule({kMidX - 10, 66}, {kMidX - 10, kBodyTop - 10}, 4), Color::Hex(0xFFFFFF, 0.45F));
  c.Fill(Shape::Capsule({kMidX + 36, kBodyTop + 30}, {kMidX + 36, kBodyTop + 60}, 5), Color::Hex(0xFFFFFF, 0.25F));
}

void DrawSparkle(Canvas& c, Vec2 at, float size) {
  c.Fill(Shape::Star(at, 4, size, size * 0.22F, 0), Color::Hex(0xFFFFFF, 0.95F));
  c.Glow(Shape::Circle(at, size * 0.2F), Color::Hex(0xFFF1A8, 0.8F), size * 0.4F);
}

// A full bottle: clear sea-green glass in a warm golden glow, with sparkles, promising a prize.
Canvas FullBottle() {
  Canvas c(kFrameWidth, kFrameHeight);
  c.Glow(Glass(), Color::Hex(0xFFD54A, 0.75F), 8);
  DrawGlass(c, Color::Hex(0x3FC7B4), Color::Hex(0x0F5A57), 0.5F);
  DrawCork(c, true);
  DrawSparkle(c, {kMidX + 46, kBodyTop - 6}, 14);
  DrawSparkle(c, {kMidX - 58, kBodyTop + 80}, 10);
  DrawSparkle(c, {kMidX + 30, kBodyBottom - 18}, 8);
  return c;
}

// An empty bottle: frosted grey glass, no glow, nothing inside; the day's bottles are gone.
Canvas EmptyBottle() {
  Canvas c(kFrameWidth, kFrameHeight);
  DrawGlass(c, Color::Hex(0x9FB3B8), Color::Hex(0x52636A), 0.35F);
  DrawCork(c, false);
  return c;
}

// What the full bottle carries: a rolled letter tied with a red ribbon and a cash seal, drawn in the
// bottle's frame so it sits in its body.
Canvas Contents() {
  Canvas c(kFrameWidth, kFrameHeight);
  const float tilt = -0.35F;
  const Vec2 centre{kMidX + 2, kBodyTop + 62};
  const auto at = [&](float along, float across) {
    return Vec2{centre.x + along * std::cos(tilt) - across * std::sin(tilt),
                centre.y + along * std::sin(tilt) + across * std::cos(tilt)};
  };
  const Shape roll = Shape::Capsule(at(-36, 0), at(36, 0), 36);
  c.FillOutlined(roll, Linear(at(0, -18), Color::Hex(0xFFF8E1), at(0, 18), Color::Hex(0xE9CF95)), Color::Hex(0x8A6A2E),
                 2.5F);
  for (const float along : {-36.0F, 36.0F}) {
    c.Fill(Shape::Ellipse(at(along, 0), 6, 17, tilt), Color::Hex(0xD8B978));
    c.Fill(Shape::Ellipse(at(along, 0), 2.5F, 9, tilt), Color::Hex(0x8A6A2E, 0.8F));
  }
  c.Fill(Shape::Capsule(at(-6, -19), at(-6, 19), 7), Color::Hex(0xD9342B));
  c.Fill(Shape::Polygon({at(-6, 16), at(-22, 34), at(-12, 36), at(-6, 22)}), Color::Hex(0xB82720));
  c.Fill(Shape::Polygon({at(-6, 16), at(8, 35), at(0, 38), at(-6, 22)}), Color::Hex(0xB82720));
  const Vec2 seal = at(18, 2);
  c.FillOutlined(Shape::Circle(seal, 13), Radial(seal, 14, Color::Hex(0x9BE3A0), Color::Hex(0x3E9E50)),
                 Color::Hex(0x1E6B34), 2);
  DrawDollar(c, seal, 17, 3, Color::Hex(0x1E6B34));
  return c;
}

// The sea around the floating bottle: a patch of lighter water with a scalloped foam rim, drawn over
// the bottle's foot so that it sits in the water rather than on it.
Canvas Waves() {
  Canvas c(360, 120);
  const Vec2 o{180, 62};
  const Shape patch = Shape::Ellipse(o, 160, 40);
  c.Fill(patch.Intersect(Shape::HalfPlane({360, o.y - 6}, {0, o.y - 6}, {0, 0, 360, 120})),
         Linear({0, o.y - 6}, Color::Hex(0x6FD6F2, 0.25F), {0, o.y + 40}, Color::Hex(0x1F8FC4, 0.85F)));
  constexpr int kScallops = 22;
  for (int i = 0; i < kScallops; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kScallops;
    // The rim behind the bottle would cross its glass; only the near half is drawn.
    if (std::sin(a) < -0.15F) {
      continue;
    }
    const Vec2 p{o.x + 158 * std::cos(a), o.y + 38 * std::sin(a)};
    const float front = 0.5F + 0.5F * std::sin(a);
    c.Fill(Shape::Circle(p, 8 + 5 * front), Color::Hex(0xFFFFFF, 0.55F + 0.4F * front));
  }
  c.Fill(Shape::Ellipse({o.x, o.y + 14}, 110, 16).Ring(4), Color::Hex(0xFFFFFF, 0.45F));
  c.Fill(Shape::Ellipse({o.x - 70, o.y + 26}, 26, 5), Color::Hex(0xFFFFFF, 0.5F));
  c.Fill(Shape::Ellipse({o.x + 84, o.y + 22}, 20, 4), Color::Hex(0xFFFFFF, 0.5F));
  return c;
}

// The hint above the bottle: a white bubble in a warm rim with a tail pointing down at it, left
// blank for its text.
Canvas TipBubble() {
  Canvas c(340, 150);
  const Shape box = Shape::RoundedRect({8, 8, 332, 118}, 30);
  const Shape tail = Shape::Polygon({{150, 110}, {190, 110}, {170, 142}});
  const Shape bubble = box.Union(tail);
  c.Fill(bubble.Grown(2).Translated(0, 4), Color::Hex(0x000000, 0.18F));
  c.FillOutlined(bubble, Linear({0, 8}, Color::Hex(0xFFFFFF), {0, 118}, Color::Hex(0xFFF1D6)), Color::Hex(0xE8821E), 5);
  c.Fill(Shape::RoundedRect({26, 18, 314, 46}, 14), Color::Hex(0xFFFFFF, 0.6F));
  return c;
}

}  // namespace

void AddBottleSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back(
      {"pic_ping.png", "full drift bottle: sea-green glass in a golden glow, corked, with sparkles", FullBottle});
  jobs.push_back({"pic_ping_kong.png", "empty drift bottle: frosted grey glass, corked, no glow", EmptyBottle});
  jobs.push_back(
      {"ping_nei.png",
       "the full bottle's contents: a rolled letter with a red ribbon and a cash seal, in the bottle's frame",
       Contents});
  jobs.push_back(
      {"ping_waves.png", "light water with a scalloped foam rim, laid over the floating bottle's foot", Waves});
  jobs.push_back(
      {"ping_tip.png", "white hint bubble in an orange rim with a tail pointing down, without text", TipBubble});
}

}  // namespace assetgen
