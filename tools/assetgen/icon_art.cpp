/*
 * Draws six square icons of 96 pixels and queues them as sprite jobs through AddIconSprites, which
 * stores the drawing functions rather than finished pictures. Each icon is built from back to
 * front: a faint shadow shifted down, the outlined body, then details and highlights. The coin,
 * starfish and dollar painters work on a canvas passed in and scale with the given size, so they
 * can be used at other sizes as well.
 */
#include "icon_art.h"

#include <cmath>
#include <numbers>

#include "sprite_job.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
Canvas Coin() {
  Canvas c(96, 96);
  DrawCoin(c, {48, 48}, 42, true);
  return c;
}

// A green banknote with a dollar medallion, slightly tilted like it was just handed over.
Canvas Cash() {
  Canvas c(96, 96);
  const float tilt = -0.18F;
  // Turns a point about the icon's centre. The negative angle, about 10 degrees, raises the right
  // side because y points down.
  const auto turn = [tilt](float x, float y) {
    const float dx = x - 48;
    const float dy = y - 48;
    return Vec2{48 + dx * std::cos(tilt) - dy * std::sin(tilt), 48 + dx * std::sin(tilt) + dy * std::cos(tilt)};
  };
  // Corners are turned one by one and listed in order round the edge, giving a tilted rectangle.
  // The gradients below are not turned and stay vertical.
  const auto quad = [&](float x0, float y0, float x1, float y1) {
    return Shape::Polygon({turn(x0, y0), turn(x1, y0), turn(x1, y1), turn(x0, y1)});
  };
  const Color dark = Color::Hex(0x1E6B34);
  c.Fill(quad(10, 26, 90, 76).Grown(4).Translated(0, 3), Color::Hex(0x000000, 0.18F));
  c.FillOutlined(quad(8, 22, 88, 72).Grown(2), Color::Hex(0x5BBF6A), dark, 3);
  c.FillOutlined(quad(16, 28, 80, 66), Linear({0, 22}, Color::Hex(0x9BE3A0), {0, 72}, Color::Hex(0x4FAE5E)),
                 Color::Hex(0x2F8A45), 1.5F);
  c.FillOutlined(Shape::Circle(turn(48, 47), 15), Color::Hex(0xE9FBE7), dark, 2.5F);
  // Only the centre is turned, to about (47.8, 47.0); the sign itself stays upright, since
  // DrawDollar takes no angle.
  DrawDollar(c, turn(48, 47), 22, 4, dark);
  for (const float x : {22.0F, 74.0F}) {
    c.Fill(Shape::Circle(turn(x, 47), 4), Color::Hex(0x2F8A45, 0.7F));
  }
  return c;
}

// A purple coin with a cut gem set in it.
Canvas Token() {
  Canvas c(96, 96);
  const Vec2 o{48, 48};
  c.Fill(Shape::Circle({48, 51}, 43), Color::Hex(0x000000, 0.18F));
  c.FillOutlined(Shape::Circle(o, 40), Linear({0, 8}, Color::Hex(0xC58BFF), {0, 88}, Color::Hex(0x6B2FC2)),
                 Color::Hex(0x3A1470), 3.5F);
  c.Fill(Shape::Circle(o, 31).Ring(3), Color::Hex(0xE8D2FF, 0.8F));
  const Shape gem = Shape::Polygon({{48, 26}, {66, 42}, {48, 72}, {30, 42}});
  c.FillOutlined(gem, Linear({30, 26}, Color::Hex(0xFFE9FF), {66, 72}, Color::Hex(0xD04BFF)), Color::Hex(0x3A1470),
                 2.5F);
  // Facets share the gem's corners: this light triangle fills the middle of the top part, the next
  // line marks the widest level at y = 42, and the last two edges run from there to the lower tip.
  // Moving the gem means moving all of them.
  c.Fill(Shape::Polygon({{48, 26}, {57, 42}, {48, 42}, {39, 42}}), Color::Hex(0xFFFFFF, 0.55F));
  c.Fill(Shape::Polyline({{30, 42}, {66, 42}}, 1.5F), Color::Hex(0x3A1470, 0.6F));
  c.Fill(Shape::Polyline({{39, 42}, {48, 72}, {57, 42}}, 1.5F), Color::Hex(0x3A1470, 0.45F));
  c.Fill(Shape::Ellipse({34, 24}, 9, 5, -0.6F), Color::Hex(0xFFFFFF, 0.5F));
  return c;
}

Canvas Starfish() {
  Canvas c(96, 96);
  DrawStarfish(c, {48, 50}, 42);
  return c;
}

// A scratch ticket: notched paper with a silver scratch field and a star.
Canvas Ticket() {
  Canvas c(96, 96);
  Shape paper = Shape::RoundedRect({8, 20, 88, 76}, 8);
  for (const float y : {36.0F, 60.0F}) {
    // The circles are centred on the paper's side edges, so each removes a half disc. The shadow
    // is made from the paper afterwards and therefore has the same notches.
    paper = paper.Subtract(Shape::Circle({8, y}, 6)).Subtract(Shape::Circle({88, y}, 6));
  }
  c.Fill(paper.Grown(3).Translated(0, 3), Color::Hex(0x000000, 0.18F));
  c.FillOutlined(paper, Linear({0, 20}, Color::Hex(0xFFE066), {0, 76}, Color::Hex(0xFFB627)), Color::Hex(0x8A4B00), 3);
  const Shape field = Shape::RoundedRect({30, 30, 80, 66}, 6);
  c.FillOutlined(field, Linear({30, 30}, Color::Hex(0xF4F6F8), {80, 66}, Color::Hex(0x9EA7B0)), Color::Hex(0x6B7480),
                 2);
  for (int i = 0; i < 4; ++i) {
    const float x = 36 + 11.0F * static_cast<float>(i);
    // Slanted glints start at x = 36, 47, 58 and 69 and lean 9 to the right; the intersection
    // keeps them inside the silver field.
    c.Fill(Shape::Capsule({x, 62}, {x + 9, 34}, 2.0F).Intersect(field), Color::Hex(0xFFFFFF, 0.5F));
  }
  // With an outer radius of 9 the star ends at x = 29, just short of the field at 30. The angle
  // -pi / 2 points its first tip up.
  c.Fill(Shape::Star({20, 48}, 5, 9, 4, -kPi / 2), Color::Hex(0xE8452C));
  return c;
}

// The stamina bolt.
Canvas Stamina() {
  Canvas c(96, 96);
  const Shape bolt = Shape::Polygon({{56, 6}, {20, 54}, {44, 54}, {36, 90}, {76, 38}, {52, 38}});
  c.Fill(bolt.Grown(4).Translated(0, 3), Color::Hex(0x000000, 0.18F));
  c.FillOutlined(bolt, Linear({20, 6}, Color::Hex(0xFFF59D), {76, 90}, Color::Hex(0xFFA000)), Color::Hex(0x8A4B00), 4);
  // A sliver of light set about 3 pixels inside the bolt's upper left edge.
  c.Fill(Shape::Polygon({{53, 14}, {28, 48}, {36, 48}}), Color::Hex(0xFFFFFF, 0.6F));
  return c;
}

}  // namespace

void DrawCoin(Canvas& canvas, Vec2 centre, float radius, bool lit) {
  const Color rim = lit ? Color::Hex(0xF0A81C) : Color::Hex(0x9A9A9A);
  const Color face = lit ? Color::Hex(0xFFD54A) : Color::Hex(0xCFCFCF);
  const Color light = lit ? Color::Hex(0xFFF3B0) : Color::Hex(0xF2F2F2);
  const Color ink = lit ? Color::Hex(0x8A4B00) : Color::Hex(0x5E5E5E);
  // At radius 42 the line is 3.36 wide; below a radius of 18.75 the minimum of 1.5 takes over, so
  // small coins keep a visible outline.
  const float line = std::max(1.5F, radius * 0.08F);
  canvas.Fill(Shape::Circle({centre.x, centre.y + radius * 0.08F}, radius), Color::Hex(0x000000, 0.18F));
  // The radius is reduced by the line width to leave room for the outline.
  canvas.FillOutlined(Shape::Circle(centre, radius - line), rim, ink, line);
  const float inner = radius * 0.76F;
  canvas.Fill(Shape::Circle(centre, inner),
              Linear({centre.x, centre.y - inner}, light, {centre.x, centre.y + inner}, face));
  canvas.Fill(Shape::Circle(centre, inner).Ring(line * 0.6F), ink.WithAlpha(0.35F));
  const Shape star = Shape::Star(centre, 5, inner * 0.62F, inner * 0.28F, -kPi / 2);
  // A darker copy half a line lower makes the star look raised, so it has to be painted before the
  // star.
  canvas.Fill(star.Translated(0, line * 0.5F), rim.Scaled(0.8F));
  canvas.Fill(star, rim);
  canvas.Fill(
      Shape::Ellipse({centre.x - radius * 0.38F, centre.y - radius * 0.42F}, radius * 0.22F, radius * 0.12F, -0.7F),
      Color::Hex(0xFFFFFF, 0.7F));
}

void DrawStarfish(Canvas& canvas, Vec2 centre, float radius) {
  std::vector<Vec2> pts;
  constexpr int kSteps = 200;
  // Stops before kSteps, because that angle would repeat the first point. As 200 divides by 5, a
  // sample falls exactly on each arm tip.
  for (int i = 0; i < kSteps; ++i) {
    const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / kSteps;
    // Arms as a smooth five-lobed curve, fat at the root and round at the tips.
    const float lobe = std::pow(0.5F + 0.5F * std::cos(5.0F * (a + kPi / 2)), 1.6F);
    // The lobe is 1 at an arm tip and 0 midway between arms, so the outline swings between the
    // full radius and 0.42 of it. Halving and shifting the cosine keeps the base of pow from going
    // negative, where the power 1.6 would give no number.
    const float r = radius * (0.42F + 0.58F * lobe);
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  const Shape star = Shape::Polygon(pts);
  canvas.Fill(star.Grown(2).Translated(0, radius * 0.07F), Color::Hex(0x000000, 0.18F));
  canvas.FillOutlined(star, Radial(centre, radius, Color::Hex(0xFFB36B), Color::Hex(0xF2612E)), Color::Hex(0x8A2E0E),
                      std::max(2.0F, radius * 0.08F));
  for (int arm = 0; arm < 5; ++arm) {
    // Same start angle and spacing as the lobes above, so the dots run along the middle of each
    // arm. They sit at 0.4, 0.6 and 0.8 of the radius and shrink towards the tip.
    const float a = -kPi / 2 + 2 * kPi * static_cast<float>(arm) / 5;
    for (int k = 1; k <= 3; ++k) {
      const float r = radius * (0.2F + 0.2F * static_cast<float>(k));
      canvas.Fill(Shape::Circle({centre.x + r * std::cos(a), centre.y + r * std::sin(a)},
                                radius * (0.075F - 0.012F * static_cast<float>(k))),
                  Color::Hex(0xFFE3C2));
    }
  }
  canvas.Fill(Shape::Circle(centre, radius * 0.1F), Color::Hex(0xFFE3C2));
}

void DrawDollar(Canvas& canvas, Vec2 centre, float height, float stroke, Color color) {
  std::vector<Vec2> s;
  const float w = height * 0.3F;
  const float h = height * 0.34F;
  constexpr int kSteps = 24;
  // Upper bowl counter-clockwise, then lower bowl clockwise: an S.
  for (int i = 0; i <= kSteps; ++i) {
    // Ends at -1.5 pi, the lowest point of the upper bowl, which is exactly the sign's centre. The
    // lower bowl starts at -0.5 pi, its highest point and the same spot, so the two arcs join into
    // one stroke.
    const float a = -0.25F * kPi - 1.25F * kPi * static_cast<float>(i) / kSteps;
    s.push_back({centre.x + w * std::cos(a), centre.y - h * 0.5F + h * 0.5F * std::sin(a)});
  }
  for (int i = 0; i <= kSteps; ++i) {
    const float a = -0.5F * kPi + 1.25F * kPi * static_cast<float>(i) / kSteps;
    s.push_back({centre.x + w * std::cos(a), centre.y + h * 0.5F + h * 0.5F * std::sin(a)});
  }
  canvas.Fill(Shape::Polyline(s, stroke), color);
  // The S reaches 0.34 of the height above and below the centre and the bar 0.5. At height 22 the
  // bar therefore sticks out about 3.5 at each end, before stroke width.
  canvas.Fill(Shape::Capsule({centre.x, centre.y - height * 0.5F}, {centre.x, centre.y + height * 0.5F}, stroke * 0.8F),
              color);
}

void AddIconSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back({"icon_coin.png", "gold coin with a star", Coin});
  jobs.push_back({"icon_cash.png", "green dollar bill", Cash});
  jobs.push_back({"icon_token.png", "purple coin with a gem", Token});
  jobs.push_back({"icon_starfish.png", "orange starfish", Starfish});
  jobs.push_back({"icon_ticket.png", "yellow scratch ticket with a silver field", Ticket});
  jobs.push_back({"icon_stamina.png", "yellow lightning bolt", Stamina});
}

}  // namespace assetgen
