/*
 * Paints the fisher in a boat in three poses, each on its own 360 x 420 canvas.
 * AddFishermanSprites queues one drawing function per pose; when run, it calls Fisherman, which
 * takes the pose's joint positions from RigFor and hands them to the part painters. Later fills
 * cover earlier ones, so the order of the calls decides what lies in front. Coordinates are canvas
 * pixels with y growing downwards, and angles are in radians.
 */
#include <cmath>
#include <numbers>

#include "sprite_job.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Color kInk = Color::Hex(0x3A2414);
const Color kSkin = Color::Hex(0xFFD2A6);
const Color kCoat = Color::Hex(0xFFC629);
const Color kHat = Color::Hex(0xFFB300);
const Color kRod = Color::Hex(0x6B3F1F);

enum class Pose { kStand, kCast, kSleep };

// Joint positions of one pose. RigFor fills this by position and five of the six fields are
// points, so reordering the fields would swap joints without a compile error. The neck and
// shoulders are not stored; they are worked out from the head centre.
struct Rig {
  Vec2 head;
  float headTilt;
  Vec2 leftHand;
  Vec2 rightHand;
  Vec2 rodButt;
  Vec2 rodTip;
};

Rig RigFor(Pose pose) {
  switch (pose) {
    case Pose::kCast:
      return {{190, 198}, 0.05F, {262, 228}, {276, 246}, {284, 262}, {345, 16}};
    case Pose::kSleep:
      return {{186, 214}, 0.28F, {150, 296}, {176, 300}, {210, 318}, {16, 226}};
    case Pose::kStand:
      break;
  }
  // The standing pose leaves the switch by break, so this return also ends the function for a
  // value that matches no case.
  return {{190, 198}, -0.05F, {150, 282}, {170, 294}, {196, 316}, {22, 46}};
}

// Appends a quadratic Bezier curve that starts at the last point already in the list, so the list
// must not be empty. The start is copied because push_back may move the storage, and i begins at 1
// so that the start is not added twice. For the boat's keel, from (342, 366) by control (120, 430)
// to (8, 296), step 12 of 24 has t = 0.5 and gives (147.5, 380.5).
void AppendQuadTo(std::vector<Vec2>& pts, Vec2 control, Vec2 end, int steps) {
  const Vec2 start = pts.back();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float u = 1.0F - t;
    pts.push_back({u * u * start.x + 2 * u * t * control.x + t * t * end.x,
                   u * u * start.y + 2 * u * t * control.y + t * t * end.y});
  }
}

// With y pointing down, a positive angle turns the point clockwise as seen on screen.
Vec2 Rotate(Vec2 p, Vec2 about, float angle) {
  const float dx = p.x - about.x;
  const float dy = p.y - about.y;
  return {about.x + dx * std::cos(angle) - dy * std::sin(angle), about.y + dx * std::sin(angle) + dy * std::cos(angle)};
}

void DrawRod(Canvas& c, const Rig& rig) {
  // The outline is the same stroke grown by 2 and painted first in ink, so a thin dark edge stays
  // visible round the wood.
  c.Fill(Shape::Polyline({rig.rodButt, rig.rodTip}, 7).Grown(2), kInk);
  c.Fill(Shape::Polyline({rig.rodButt, rig.rodTip}, 7), kRod);
  c.Fill(Shape::Circle(rig.rodTip, 3.5F), Color::Hex(0xE8452C));
  // The reel sits a little above the butt.
  const Vec2 reel{rig.rodButt.x + (rig.rodTip.x - rig.rodButt.x) * 0.08F,
                  rig.rodButt.y + (rig.rodTip.y - rig.rodButt.y) * 0.08F + 8};
  // Standing, 8 % of the way from (196, 316) to (22, 46) plus the drop of 8 puts the reel at about
  // (182, 302).
  c.FillOutlined(Shape::Circle(reel, 9), Color::Hex(0xB0BCC8), kInk, 2.5F);
  c.Fill(Shape::Circle(reel, 3), kInk);
}

void DrawBody(Canvas& c, const Rig& rig) {
  const Vec2 neck{rig.head.x, rig.head.y + 50};
  // The top edge lies 44 below the head centre while the head's radius is 46, so the later head
  // overlaps it and no gap shows at the neck. The lower end disappears behind the boat.
  const Shape torso = Shape::RoundedRect({neck.x - 56, neck.y - 6, neck.x + 56, neck.y + 110}, 40);
  c.FillOutlined(torso,
                 Linear({0, neck.y}, kCoat.Mix(Color::Hex(0xFFFFFF), 0.25F), {0, neck.y + 110}, kCoat.Scaled(0.88F)),
                 kInk, 4);
  // Coat buttons and a collar.
  for (int i = 0; i < 2; ++i) {
    c.FillOutlined(Shape::Circle({neck.x, neck.y + 30 + 26.0F * static_cast<float>(i)}, 5), Color::Hex(0xFFFFFF), kInk,
                   2);
  }
  c.FillOutlined(Shape::Polygon({{neck.x - 34, neck.y - 2}, {neck.x, neck.y + 22}, {neck.x + 34, neck.y - 2}}),
                 kCoat.Scaled(0.95F), kInk, 3);
}

void DrawArm(Canvas& c, Vec2 shoulder, Vec2 hand) {
  c.Fill(Shape::Capsule(shoulder, hand, 26).Grown(4), kInk);
  c.Fill(Shape::Capsule(shoulder, hand, 26), kCoat.Scaled(0.95F));
  // The hand comes last to cover the end of the sleeve.
  c.FillOutlined(Shape::Circle(hand, 11), kSkin, kInk, 3.5F);
}

void DrawHead(Canvas& c, const Rig& rig, Pose pose) {
  const Vec2 h = rig.head;
  const float tilt = rig.headTilt;
  // Face and hat positions are offsets from the head centre of an upright head, and this turns
  // them with the tilt. It moves only centres and points, so the ellipses need the tilt as their
  // own angle too. Standing, with tilt -0.05, the ear at (44, 4) lands near (234, 200) and the one
  // at (-44, 4) near (146, 204).
  const auto at = [&](float dx, float dy) { return Rotate({h.x + dx, h.y + dy}, h, tilt); };
  c.FillOutlined(Shape::Circle(h, 46),
                 Radial(at(-12, -14), 60, kSkin.Mix(Color::Hex(0xFFFFFF), 0.2F), kSkin.Scaled(0.93F)), kInk, 4);
  c.FillOutlined(Shape::Circle(at(-44, 4), 9), kSkin, kInk, 3.5F);
  c.FillOutlined(Shape::Circle(at(44, 4), 9), kSkin, kInk, 3.5F);
  for (const float side : {-1.0F, 1.0F}) {
    c.Fill(Shape::Ellipse(at(side * 27, 14), 10, 6, tilt), Color::Hex(0xFF8A8A, 0.55F));
  }
  if (pose == Pose::kSleep) {
    for (const float side : {-1.0F, 1.0F}) {
      std::vector<Vec2> lid;
      for (int i = 0; i <= 8; ++i) {
        const float s = static_cast<float>(i) / 8.0F;
        // The sine is 0 at both ends and 1 in the middle, so the lid sags by 5 there and reads as
        // a closed eye.
        lid.push_back(at(side * 17 + 18 * s - 9, -3 + 5 * std::sin(kPi * s)));
      }
      c.Fill(Shape::Polyline(lid, 4), kInk);
    }
    c.FillOutlined(Shape::Ellipse(at(0, 24), 6, 7, tilt), Color::Hex(0xB5473A), kInk, 2.5F);
  } else {
    for (const float side : {-1.0F, 1.0F}) {
      const Vec2 eye = at(side * 17, -4);
      c.Fill(Shape::Ellipse(eye, 6, 8, tilt), kInk);
      // The glint is offset without the tilt, so it stays at the upper left of the eye however the
      // head leans.
      c.Fill(Shape::Circle({eye.x - 2, eye.y - 3}, 2.2F), Color::Hex(0xFFFFFF));
    }
    // A wide grin; while casting it opens up.
    std::vector<Vec2> smile;
    // The angle runs from 0.15 to 0.85 of pi, the lower part of an ellipse: the corners sit about
    // 17 below the head centre and the middle 24, which curves the mouth upwards at the ends. The
    // same points serve as a filled mouth or as a plain stroke.
    for (int i = 0; i <= 12; ++i) {
      const float a = kPi * (0.15F + 0.7F * static_cast<float>(i) / 12.0F);
      smile.push_back(at(20 * std::cos(a), 12 + 12 * std::sin(a)));
    }
    if (pose == Pose::kCast) {
      c.FillOutlined(Shape::Polygon(smile), Color::Hex(0xB5473A), kInk, 3);
    } else {
      c.Fill(Shape::Polyline(smile, 4.5F), kInk);
    }
  }
  c.FillOutlined(Shape::Ellipse(at(0, 8), 7, 5.5F, tilt), kSkin.Scaled(0.9F), kInk, 2.5F);

  // A yellow sou'wester hat: wide brim, round crown.
  const Shape crown = Shape::Ellipse(at(0, -40), 40, 30, tilt)
                          .Intersect(Shape::HalfPlane(at(-60, -28), at(60, -28), {h.x - 80, h.y - 90, h.x + 80, h.y}));
  // The brim is centred on the line at -28 where the crown is cut, so painting it after the crown
  // hides the straight edge. Move both together.
  const Shape brim = Shape::Ellipse(at(0, -28), 64, 13, tilt);
  c.FillOutlined(crown, Linear({0, h.y - 72}, kHat.Mix(Color::Hex(0xFFFFFF), 0.35F), {0, h.y - 28}, kHat), kInk, 4);
  c.FillOutlined(brim, kHat.Scaled(0.95F), kInk, 4);
  c.Fill(Shape::Ellipse(at(-14, -56), 12, 5, tilt - 0.3F), Color::Hex(0xFFFFFF, 0.55F));
}

void DrawBoat(Canvas& c) {
  // A rowing boat seen from the side: raised bow on the left, flat transom on the right.
  std::vector<Vec2> hull = {{8, 296}, {352, 314}, {342, 366}};
  // The curve closes the hull by ending on its first point, the bow.
  AppendQuadTo(hull, {120, 430}, {8, 296}, 24);
  const Shape body = Shape::Polygon(hull);
  c.Fill(Shape::Ellipse({182, 398}, 166, 13), Color::Hex(0x0B4A7A, 0.25F));
  c.FillOutlined(body, Linear({0, 300}, Color::Hex(0xD08447), {0, 400}, Color::Hex(0x8A4A22)), kInk, 5);
  for (const float dy : {26.0F, 50.0F}) {
    // Planks run parallel to the top edge. Clipping them to the hull shrunk by 4 keeps them off
    // its ink outline.
    c.Fill(Shape::Polyline({{8, 296 + dy}, {352, 314 + dy}}, 3).Intersect(body.Grown(-4)), Color::Hex(0x6E3816, 0.45F));
  }
  c.Fill(Shape::Polyline({{8, 306}, {352, 324}}, 7).Intersect(body.Grown(-3)), Color::Hex(0xF2F2F2));
  c.Fill(Shape::Polyline({{8, 307}, {352, 325}}, 3).Intersect(body.Grown(-3)), Color::Hex(0xE8452C));
  // The rail goes on last to cover the hull's upper outline.
  c.FillOutlined(Shape::Polyline({{10, 297}, {350, 315}}, 10), Color::Hex(0xE0A36A), kInk, 3.5F);
}

void DrawLetterZ(Canvas& c, Vec2 at, float size) {
  // Top left, top right, bottom left, bottom right: a single stroke through these draws the
  // letter.
  const std::vector<Vec2> z = {{at.x - size * 0.5F, at.y - size * 0.5F},
                               {at.x + size * 0.5F, at.y - size * 0.5F},
                               {at.x - size * 0.5F, at.y + size * 0.5F},
                               {at.x + size * 0.5F, at.y + size * 0.5F}};
  c.Fill(Shape::Polyline(z, size * 0.22F).Grown(3), Color::Hex(0x2B4C7E));
  c.Fill(Shape::Polyline(z, size * 0.22F), Color::Hex(0xFFFFFF));
}

Canvas Fisherman(Pose pose) {
  Canvas c(360, 420);
  const Rig rig = RigFor(pose);
  const Vec2 shoulderL{rig.head.x - 40, rig.head.y + 66};
  const Vec2 shoulderR{rig.head.x + 40, rig.head.y + 66};
  if (pose == Pose::kCast) {
    // The line still flying out in a loop, and the swoosh of the swing.
    std::vector<Vec2> line;
    for (int i = 0; i <= 30; ++i) {
      const float t = static_cast<float>(i) / 30.0F;
      // Starts at (345, 16), the rod tip of the casting rig written out again, so both must change
      // together. The sine lifts the line at first and the square term then pulls it down, ending
      // at (15, 216).
      line.push_back({345 - 330 * t, 16 + 40 * std::sin(kPi * t) * -1.0F + 200 * t * t});
    }
    c.Fill(Shape::Polyline(line, 2.0F), Color::Hex(0xFFFFFF, 0.9F));
    for (int k = 0; k < 3; ++k) {
      std::vector<Vec2> swoosh;
      const float r = 150.0F + 22.0F * static_cast<float>(k);
      for (int i = 0; i <= 16; ++i) {
        // Negative angles lie above the centre, which is close to the casting hands. The three
        // arcs grow in radius from 150 to 194 while getting thinner and fainter.
        const float a = -kPi * (0.3F + 0.25F * static_cast<float>(i) / 16.0F);
        swoosh.push_back({262 + r * std::cos(a), 232 + r * std::sin(a)});
      }
      c.Fill(Shape::Polyline(swoosh, 5.0F - static_cast<float>(k)),
             Color::Hex(0xFFFFFF, 0.75F - 0.2F * static_cast<float>(k)));
    }
  }
  DrawBody(c, rig);
  if (pose == Pose::kCast) {
    // Arms swing out to the side, behind the head, so the face stays in view.
    DrawArm(c, shoulderL, rig.leftHand);
    DrawArm(c, shoulderR, rig.rightHand);
    DrawHead(c, rig, pose);
    DrawRod(c, rig);
    // The rod has just been painted over the fists, so they are drawn again to make them grip it.
    c.FillOutlined(Shape::Circle(rig.leftHand, 11), kSkin, kInk, 3.5F);
    c.FillOutlined(Shape::Circle(rig.rightHand, 11), kSkin, kInk, 3.5F);
  } else {
    // Here the arms come after the rod, so the hands already close over it.
    DrawHead(c, rig, pose);
    DrawRod(c, rig);
    DrawArm(c, shoulderL, rig.leftHand);
    DrawArm(c, shoulderR, rig.rightHand);
  }
  // The boat has fixed coordinates in all poses and is painted over the figure, hiding the lower
  // coat and, when standing or asleep, the rod butt.
  DrawBoat(c);
  if (pose == Pose::kSleep) {
    DrawLetterZ(c, {268, 118}, 34);
    DrawLetterZ(c, {312, 62}, 24);
  }
  return c;
}

}  // namespace

void AddFishermanSprites(std::vector<SpriteJob>& jobs) {
  // The rod tips named in these descriptions repeat the values in RigFor and do not follow it by
  // themselves.
  jobs.push_back({"fisherman_stand.png",
                  "smiling fisher in a yellow hat and coat in a wooden boat, rod raised; rod tip at "
                  "(22, 46)",
                  [] { return Fisherman(Pose::kStand); }});
  jobs.push_back({"fisherman_attack_1.png",
                  "the fisher casting: rod swung up behind, line flying out, swoosh lines; rod tip "
                  "at (345, 16)",
                  [] { return Fisherman(Pose::kCast); }});
  jobs.push_back({"fisherman_zzz.png",
                  "the fisher asleep in the boat, rod resting low, \"z z\" floating up; rod tip at "
                  "(16, 226)",
                  [] { return Fisherman(Pose::kSleep); }});
}

}  // namespace assetgen
