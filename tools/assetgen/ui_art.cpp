/*
 * Draws the interface pictures in code and registers them as jobs. Each drawing function creates a
 * canvas of fixed size, paints shapes on it from back to front and returns it, so the order of the
 * fills decides what covers what. Coordinates are pixels with y pointing down, and positions are
 * written for that one canvas size; only the button helper scales its parts from the canvas.
 * AddUiSprites stores the functions with file names and descriptions, and a picture is painted
 * when its job's draw is called.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "icon_art.h"
#include "rng.h"
#include "sprite_job.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The candy-button look shared by all buttons: a darker lip below, a vertical gradient face,
// a dark outline and a gloss over the top half.
void DrawButton(Canvas& c, Color base, Color outline, float roundness = 0.3F) {
  const float w = static_cast<float>(c.Width());
  const float h = static_cast<float>(c.Height());
  // Outline and lip grow with the height: at 160 pixels the line is 6.4 and the lip 12.8. Small
  // buttons keep a line of at least 3.
  const float line = std::max(3.0F, h * 0.04F);
  const float lip = h * 0.08F;
  const float radius = h * roundness;
  // The bottom gives up room for the lip as well as the outline. `under` is the same box moved
  // down by the lip, so with its outline it ends one pixel above the canvas edge.
  const Box face{line + 1, line + 1, w - line - 1, h - line - 1 - lip};
  const Box under{face.x0, face.y0 + lip, face.x1, face.y1 + lip};
  // The grown copy goes first and is mostly covered by the next fills, leaving a rim of `line`
  // pixels around the lip.
  c.Fill(Shape::RoundedRect(under, radius).Grown(line), outline);
  c.Fill(Shape::RoundedRect(under, radius), base.Scaled(0.72F));
  const Shape top = Shape::RoundedRect(face, radius);
  c.FillOutlined(top, Linear({0, face.y0}, base.Mix(Color::Hex(0xFFFFFF), 0.35F), {0, face.y1}, base.Scaled(0.92F)),
                 outline, line);
  const float inset = line * 1.5F;
  // The gloss is inset to stay clear of the outline and stops at 45% of the face height.
  const Box gloss{face.x0 + inset, face.y0 + inset * 0.7F, face.x1 - inset, face.y0 + (face.y1 - face.y0) * 0.45F};
  c.Fill(Shape::RoundedRect(gloss, radius * 0.7F),
         Linear({0, gloss.y0}, Color::Hex(0xFFFFFF, 0.55F), {0, gloss.y1}, Color::Hex(0xFFFFFF, 0.08F)));
  c.Fill(Shape::Ellipse({face.x0 + radius * 0.9F, face.y0 + radius * 0.45F}, radius * 0.28F, radius * 0.12F, -0.3F),
         Color::Hex(0xFFFFFF, 0.7F));
}

// Roundness is a share of the height. At 0.5 the radius exceeds half the face, RoundedRect limits
// it, and the ends become half circles.
Canvas Button(int w, int h, unsigned base, unsigned outline, float roundness = 0.3F) {
  Canvas c(w, h);
  DrawButton(c, Color::Hex(base), Color::Hex(outline), roundness);
  return c;
}

Canvas VideoButton() {
  Canvas c(380, 140);
  DrawButton(c, Color::Hex(0x3D8BFF), Color::Hex(0x123C80));
  // A small film-screen badge with a play triangle on the left, leaving room for the label.
  const Shape badge = Shape::RoundedRect({30, 32, 96, 88}, 12);
  c.FillOutlined(badge, Color::Hex(0xFFFFFF), Color::Hex(0x123C80), 3);
  // The triangle uses the button's base blue, so it looks cut out of the white badge.
  c.Fill(Shape::Polygon({{54, 44}, {78, 60}, {54, 76}}), Color::Hex(0x3D8BFF));
  return c;
}

Canvas Bubble() {
  Canvas c(60, 60);
  const Vec2 o{30, 30};
  // The gradient centre sits up and left of the bubble's centre. The middle is almost clear and
  // the colour gathers toward the rim, which keeps what lies behind visible.
  c.Fill(Shape::Circle(o, 27), Radial({24, 24}, 30, Color::Hex(0xFFFFFF, 0.08F), Color::Hex(0x9FE3FF, 0.35F)));
  // The ring is centred on radius 27 and reaches 28.25, inside the 30 available.
  c.Fill(Shape::Circle(o, 27).Ring(2.5F), Color::Hex(0xFFFFFF, 0.8F));
  c.Fill(Shape::Ellipse({20, 19}, 7, 4, -0.7F), Color::Hex(0xFFFFFF, 0.85F));
  c.Fill(Shape::Circle({40, 42}, 2.5F), Color::Hex(0xFFFFFF, 0.5F));
  return c;
}

// A steel hook hanging from a round lead weight; the line ties on at the top centre.
Canvas Hook() {
  Canvas c(60, 90);
  const Color ink = Color::Hex(0x2A3440);
  // One gradient across x serves all the steel parts, so the light falls from the same side on
  // eyelet, bend and point.
  const Paint steel = Linear({20, 0}, Color::Hex(0xF2F6FA), {44, 0}, Color::Hex(0x8593A3));
  // The line runs down to y = 14, below the weight's top at y = 8, so the weight painted next
  // hides its end.
  c.Fill(Shape::Capsule({30, 0}, {30, 14}, 2.0F), Color::Hex(0xE8EEF2, 0.9F));
  const Shape weight = Shape::Ellipse({30, 17}, 8, 9);
  c.FillOutlined(weight, Radial({27, 13}, 11, Color::Hex(0x9AA3AD), Color::Hex(0x4B545E)), ink, 2.0F);
  c.Fill(Shape::Circle({27, 14}, 2.5F), Color::Hex(0xFFFFFF, 0.6F));
  // Growing a ring widens it inward and outward, so the ink shows as a 1.5 pixel rim on both sides
  // of the steel eyelet.
  c.Fill(Shape::Circle({30, 30}, 4.5F).Ring(2.5F).Grown(1.5F), ink);
  c.Fill(Shape::Circle({30, 30}, 4.5F).Ring(2.5F), steel);
  // The bend is one continuous path: down the shank, round the half ellipse, then up to the point.
  // A single polyline avoids seams where the parts meet.
  std::vector<Vec2> bend = {{30, 34}, {30, 64}};
  // The loop starts at 1 because angle 0 would repeat the shank's end at (30, 64). With y pointing
  // down the curve passes through (19, 76) at i = 8 and ends at (8, 64).
  for (int i = 1; i <= 16; ++i) {
    const float a = static_cast<float>(i) / 16.0F * kPi;
    bend.push_back({19 + 11 * std::cos(a), 64 + 12 * std::sin(a)});
  }
  bend.push_back({8, 52});
  // Polyline takes its points by value, so `bend` is copied here and can be used again for the
  // steel.
  c.Fill(Shape::Polyline(bend, 5.0F).Grown(1.5F), ink);
  c.Fill(Shape::Polyline(bend, 5.0F), steel);
  // The base at y = 56 lies below the bend's end at y = 52, so the triangle covers the rounded
  // cap.
  const Shape point = Shape::Polygon({{5.5F, 56}, {8, 44}, {10.5F, 56}});
  const Shape barb = Shape::Polygon({{10, 50}, {15, 58}, {10, 56}});
  // Joining point and barb first gives them one outline, with no ink line where they touch.
  c.FillOutlined(point.Union(barb), steel, ink, 1.5F);
  // The highlight lies 1.5 pixels left of the shank's centre, on the lit side.
  c.Fill(Shape::Capsule({28.5F, 38}, {28.5F, 62}, 1.5F), Color::Hex(0xFFFFFF, 0.7F));
  return c;
}

Canvas LineEnd() {
  Canvas c(16, 16);
  c.FillOutlined(Shape::Circle({8, 8}, 5), Color::Hex(0xF4F7FA), Color::Hex(0x46505C), 1.5F);
  return c;
}

// A water drop that fades at the edge, for splash particles.
Canvas Splash() {
  Canvas c(64, 64);
  // Growing the triangle by 2 rounds its tip. The union leaves no edge inside the drop, so the
  // ring drawn later follows just the outer contour.
  const Shape drop = Shape::Circle({32, 36}, 20).Union(Shape::Polygon({{20, 26}, {32, 4}, {44, 26}}).Grown(2));
  c.Fill(drop, Radial({27, 30}, 26, Color::Hex(0xFFFFFF, 0.95F), Color::Hex(0x8FD8FF, 0.55F)));
  c.Fill(drop.Ring(2.0F), Color::Hex(0xFFFFFF, 0.7F));
  c.Fill(Shape::Ellipse({25, 31}, 5, 8, 0.4F), Color::Hex(0xFFFFFF, 0.9F));
  return c;
}

// A round badge with an up arrow: "this can be upgraded".
Canvas Deco(bool ready) {
  Canvas c(80, 80);
  const Color base = ready ? Color::Hex(0x35C759) : Color::Hex(0xA8A8A8);
  const Color ink = ready ? Color::Hex(0x11632A) : Color::Hex(0x555555);
  // The shadow is centred 3 pixels lower than the badge and ends at y = 79, still inside the
  // canvas.
  c.Fill(Shape::Circle({40, 43}, 36), Color::Hex(0x000000, 0.2F));
  c.FillOutlined(Shape::Circle({40, 40}, 33),
                 Linear({0, 6}, base.Mix(Color::Hex(0xFFFFFF), 0.35F), {0, 74}, base.Scaled(0.85F)), ink, 3.5F);
  // The arrow is symmetric about x = 40: the head reaches 22 pixels to each side and the shaft 9.
  const Shape arrow = Shape::Polygon({{40, 14}, {62, 38}, {49, 38}, {49, 64}, {31, 64}, {31, 38}, {18, 38}});
  c.FillOutlined(arrow, Color::Hex(0xFFFFFF), ink, 3);
  c.Fill(Shape::Ellipse({28, 22}, 8, 4, -0.6F), Color::Hex(0xFFFFFF, 0.5F));
  return c;
}

Canvas SmallCoin(bool ready) {
  Canvas c(48, 48);
  DrawCoin(c, {24, 23}, 21, ready);
  return c;
}

Canvas NewMark() {
  Canvas c(48, 48);
  c.FillOutlined(Shape::Circle({24, 24}, 19), Linear({0, 4}, Color::Hex(0xFF6B5E), {0, 44}, Color::Hex(0xD91E18)),
                 Color::Hex(0xFFFFFF), 3);
  // With its round caps the stroke covers y = 10 to 30. The dot starts at 31.2, leaving a narrow
  // gap, and the whole mark is centred in the 48 pixels.
  c.Fill(Shape::Capsule({24, 13}, {24, 27}, 6), Color::Hex(0xFFFFFF));
  c.Fill(Shape::Circle({24, 34.5F}, 3.3F), Color::Hex(0xFFFFFF));
  return c;
}

// The big dialog panel: a cream card in a thick sea-blue frame with a lighter inner edge.
Canvas Panel() {
  Canvas c(900, 1100);
  const Box outer{6, 6, 894, 1094};
  // The frame comes from stacked filled rectangles, each covering all but a border of the one
  // before. The visible borders are 14 pixels dark, 20 light and 6 dark, then the cream card. The
  // radii shrink with the insets so the corners stay roughly parallel.
  c.Fill(Shape::RoundedRect(outer, 64), Color::Hex(0x1B4F8A));
  c.Fill(Shape::RoundedRect({20, 20, 880, 1080}, 52),
         Linear({0, 20}, Color::Hex(0x5CB8FF), {0, 1080}, Color::Hex(0x2F80D1)));
  c.Fill(Shape::RoundedRect({40, 40, 860, 1060}, 40), Color::Hex(0x1B4F8A));
  c.Fill(Shape::RoundedRect({46, 46, 854, 1054}, 36),
         Linear({0, 46}, Color::Hex(0xFFFBEF), {0, 1054}, Color::Hex(0xFBEBC8)));
  c.Fill(Shape::RoundedRect({60, 60, 840, 1040}, 28).Ring(3), Color::Hex(0xE8C98A, 0.6F));
  // This highlight lies within the light band, which runs from y = 20 to 40 at the top.
  c.Fill(Shape::RoundedRect({80, 30, 820, 38}, 4), Color::Hex(0xFFFFFF, 0.35F));
  return c;
}

// A spinner ring: a comet-like arc that fades toward its tail.
Canvas Loading() {
  Canvas c(200, 200);
  const Vec2 o{100, 100};
  const float r = 72;
  const float width = 20;
  // A faint full ring goes first so the track stays visible where the arc has faded out.
  c.Fill(Shape::Circle(o, r).Ring(width), Color::Hex(0xFFFFFF, 0.18F));
  const Paint arc = [o](float x, float y) {
    // Turns the angle into a fraction of a full turn, growing clockwise on screen from the
    // right-hand side. atan2 is negative in the upper half, and subtracting the floor wraps it:
    // straight up gives -0.25, which becomes 0.75.
    float a = std::atan2(y - o.y, x - o.x) / (2 * kPi);
    a -= std::floor(a);
    // Below 0.05 the arc is fully transparent; toward 1 it becomes opaque and blue.
    return Color::Hex(0xFFFFFF).Mix(Color::Hex(0x4FC3F7), a).WithAlpha(SmoothStep(0.05F, 1.0F, a));
  };
  c.Fill(Shape::Circle(o, r).Ring(width), arc);
  // The fraction jumps from 1 back to 0 on the right, which would leave a hard cut. A disc as wide
  // as the ring, in the arc's final colour, gives the head a round end.
  c.Fill(Shape::Circle({o.x + r, o.y - 1}, width * 0.5F), Color::Hex(0x4FC3F7));
  return c;
}

// Rays and confetti bursting from the middle, behind a prize.
Canvas Celebration() {
  Canvas c(600, 600);
  const Vec2 o{300, 300};
  const Paint rays = [o](float x, float y) {
    const float dx = x - o.x;
    const float dy = y - o.y;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx);
    // The cosine peaks 14 times per turn, making 14 rays. The factor must be a whole number, or
    // the pattern would not meet itself where atan2 jumps from pi to -pi.
    const float band = 0.5F + 0.5F * std::cos(a * 14.0F);
    // The rays are absent at the very middle, at full strength from radius 60 to 120 and gone by
    // 295, before the circle they are painted in ends at 298.
    const float fade = (1.0F - SmoothStep(120.0F, 295.0F, r)) * SmoothStep(10.0F, 60.0F, r);
    return Color::Hex(0xFFE27A).WithAlpha(SmoothStep(0.35F, 0.65F, band) * fade * 0.75F);
  };
  c.Fill(Shape::Circle(o, 298), rays);
  // The glow fades to zero alpha at its own radius, so it has no visible border.
  c.Fill(Shape::Circle(o, 160), Radial(o, 160, Color::Hex(0xFFFFFF, 0.85F), Color::Hex(0xFFF3B0, 0.0F)));
  // The fixed seed keeps the confetti layout the same between runs. Adding, removing or reordering
  // Range calls in the loop changes the pieces that follow.
  Rng rng(2024);
  const Color confetti[] = {Color::Hex(0xFF5A5F), Color::Hex(0x3DCC91), Color::Hex(0x4FA3FF),
                            Color::Hex(0xFFC83D), Color::Hex(0xB36BFF), Color::Hex(0xFF8FD1)};
  for (int i = 0; i < 46; ++i) {
    const float a = rng.Range(0, 2 * kPi);
    // At most 270 plus a size of 12 gives 282, so no piece is cut off by the canvas edge.
    const float r = rng.Range(90, 270);
    const Vec2 p{o.x + r * std::cos(a), o.y + r * std::sin(a)};
    const float size = rng.Range(6, 12);
    const float turn = rng.Range(0, kPi);
    const Color col = confetti[i % 6];
    // Since 6 is a multiple of 3, the first and fourth colours appear only as circles and the
    // other four only as ellipses.
    if (i % 3 == 0) {
      c.Fill(Shape::Circle(p, size * 0.6F), col);
    } else {
      c.Fill(Shape::Ellipse(p, size, size * 0.45F, turn), col);
    }
  }
  for (int i = 0; i < 8; ++i) {
    // Eight sparkles stand 45 degrees apart; the 0.3 turns the set off the axes.
    const float a = static_cast<float>(i) * kPi / 4 + 0.3F;
    const Vec2 p{o.x + 200 * std::cos(a), o.y + 200 * std::sin(a)};
    // With y down, -pi/2 points the first tip upward.
    c.Fill(Shape::Star(p, 4, 18, 5, -kPi / 2), Color::Hex(0xFFFFFF, 0.95F));
  }
  return c;
}

Canvas Popup() {
  Canvas c(160, 70);
  // The box is 62 high and the radius 31, so the ends are exact half circles. The bars and the
  // counter use the same relation.
  const Shape pill = Shape::RoundedRect({4, 4, 156, 66}, 31);
  c.FillOutlined(pill, Linear({0, 4}, Color::Hex(0x2B6CB0, 0.88F), {0, 66}, Color::Hex(0x173F73, 0.88F)),
                 Color::Hex(0xFFFFFF, 0.95F), 3);
  c.Fill(Shape::RoundedRect({20, 10, 140, 26}, 8), Color::Hex(0xFFFFFF, 0.18F));
  return c;
}

Canvas BarBackground() {
  Canvas c(400, 40);
  const Shape pill = Shape::RoundedRect({2, 2, 398, 38}, 18);
  c.FillOutlined(pill, Linear({0, 2}, Color::Hex(0x0E2238, 0.9F), {0, 38}, Color::Hex(0x23405F, 0.9F)),
                 Color::Hex(0xFFFFFF, 0.85F), 2);
  return c;
}

Canvas BarFill() {
  Canvas c(400, 40);
  // Same canvas size as the track but 2 pixels further in on each side, so drawn at the same place
  // the fill leaves the track's edge showing.
  const Shape pill = Shape::RoundedRect({4, 4, 396, 36}, 16);
  c.Fill(pill, Linear({0, 4}, Color::Hex(0x9CF58A), {0, 36}, Color::Hex(0x2FA84F)));
  c.Fill(Shape::RoundedRect({14, 8, 386, 17}, 5), Color::Hex(0xFFFFFF, 0.45F));
  return c;
}

Canvas CounterBackground() {
  Canvas c(300, 80);
  const Shape pill = Shape::RoundedRect({3, 3, 297, 77}, 37);
  c.FillOutlined(pill, Color::Hex(0x0B2A4A, 0.62F), Color::Hex(0xFFFFFF, 0.75F), 3);
  c.Fill(Shape::RoundedRect({30, 9, 270, 22}, 6), Color::Hex(0xFFFFFF, 0.12F));
  return c;
}

// The backdrop of a simulated advert: the game dims behind a framed dark card.
Canvas AdOverlay() {
  Canvas c(1080, 1920);
  c.FillAll(Solid(Color::Hex(0x05080F, 0.82F)));
  // Margins are 60 at the sides and 260 at top and bottom, which centres the card.
  const Shape card = Shape::RoundedRect({60, 260, 1020, 1660}, 48);
  c.Fill(card, Linear({0, 260}, Color::Hex(0x253247, 0.9F), {0, 1660}, Color::Hex(0x141C29, 0.9F)));
  c.Fill(card.Ring(4), Color::Hex(0xFFFFFF, 0.25F));
  return c;
}

Canvas Close() {
  Canvas c(80, 80);
  c.Fill(Shape::Circle({40, 43}, 35), Color::Hex(0x000000, 0.22F));
  c.FillOutlined(Shape::Circle({40, 40}, 32), Linear({0, 8}, Color::Hex(0xFF7A6B), {0, 72}, Color::Hex(0xD3302A)),
                 Color::Hex(0xFFFFFF), 4);
  // The two strokes are joined so the cross is painted in a single fill.
  const Shape cross = Shape::Capsule({28, 28}, {52, 52}, 8).Union(Shape::Capsule({52, 28}, {28, 52}, 8));
  c.Fill(cross, Color::Hex(0xFFFFFF));
  return c;
}

Canvas White() {
  Canvas c(8, 8);
  c.FillAll(Solid(Color::Hex(0xFFFFFF)));
  return c;
}

}  // namespace

// Appends to the caller's list and draws nothing yet. Functions without parameters are stored
// directly; those that need a size, colour or state are wrapped in a lambda that fixes the values.
// Paired ready and waiting pictures have equal canvas sizes.
void AddUiSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back({"bubble.png", "translucent air bubble with a glint", Bubble});
  jobs.push_back({"hook.png", "steel fishing hook under a round lead weight; line ties on at the top centre", Hook});
  jobs.push_back({"lineend.png", "small light dot with a dark rim, the end of the fishing line", LineEnd});
  jobs.push_back({"splash.png", "soft water drop particle", Splash});
  jobs.push_back({"btn_start.png", "big glossy orange pill button without text",
                  [] { return Button(420, 160, 0xFF8A00, 0x8A3300, 0.5F); }});
  jobs.push_back({"btn_upgrade_ready.png", "warm orange upgrade button without text",
                  [] { return Button(300, 150, 0xFFB13B, 0x8A4B00); }});
  jobs.push_back({"btn_upgrade_waiting.png", "grey upgrade button without text",
                  [] { return Button(300, 150, 0xB8BEC6, 0x5A6068); }});
  jobs.push_back({"deco_ready.png", "green badge with a white up arrow", [] { return Deco(true); }});
  jobs.push_back({"deco_waiting.png", "grey badge with a white up arrow", [] { return Deco(false); }});
  jobs.push_back({"coin_ready.png", "small gold coin", [] { return SmallCoin(true); }});
  jobs.push_back({"coin_waiting.png", "small grey coin", [] { return SmallCoin(false); }});
  jobs.push_back({"new_mark.png", "red dot with a white \"!\"", NewMark});
  jobs.push_back({"panel.png", "rounded cream panel in a thick blue frame", Panel});
  jobs.push_back(
      {"btn_collect.png", "green candy button without text", [] { return Button(380, 140, 0x4CD964, 0x14672A); }});
  jobs.push_back({"btn_video.png", "blue candy button with a small play badge on the left", VideoButton});
  jobs.push_back({"loading.png", "spinner ring fading toward its tail", Loading});
  jobs.push_back({"celebration.png", "burst of soft yellow rays with confetti and sparkles", Celebration});
  jobs.push_back({"popup.png", "translucent blue rounded label with a white rim, for score pop-ups", Popup});
  jobs.push_back({"bar_bg.png", "dark rounded bar track with a white rim", BarBackground});
  jobs.push_back({"bar_fill.png", "green glossy bar fill", BarFill});
  jobs.push_back({"counter_bg.png", "dark translucent rounded pill behind a counter", CounterBackground});
  jobs.push_back(
      {"ad_overlay.png", "dark translucent screen cover with a framed card, for simulated adverts", AdOverlay});
  jobs.push_back({"close.png", "round red button with a white X", Close});
  jobs.push_back({"white.png", "opaque white, for tinted rectangles", White});
}

}  // namespace assetgen
