/*
 * Draws each fish kind as a sprite and queues one job per kind. DrawFish gets the FishLook for a
 * kind, and FrameOf turns it into a FishFrame, the pixel measures that the shape, paint and
 * feature helpers share, so that fins, patterns, eye and mouth stay tied to one body curve. The
 * parts are painted from back to front: halo, tail and back fins, body, face, lure and sparkles,
 * with the body hiding the roots of what lies behind it. Random placement is seeded from the kind,
 * and DescribeFish puts the same look into words.
 */
#include "fish_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "fish_look.h"
#include "rng.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class Tail { kForked, kFan, kPointed };

// Where the parts of one fish sit inside its sprite. `t` runs along the body from the front of
// the head (0) to the root of the tail (1).
struct FishFrame {
  Family family = Family::kRound;
  float width = 0;
  float height = 0;
  // Space left free along the sprite's edges; FrameOf sizes the body and tail to fit inside it.
  float margin = 0;
  float outline = 0;
  float headX = 0;
  float bodyLen = 0;
  float centreY = 0;
  float bodyH = 0;
  float tailLen = 0;
  float tailTipX = 0;
  float tailSpan = 0;
  // Least thickness at the tail root, as a share of bodyH: with 0.2 and a bodyH of 100 the root is
  // 20 pixels deep.
  float peduncle = 0.2F;
  // Exponent that moves the deepest point, which lies where t to this power is 0.5: 1 puts it
  // mid-body, 0.7 at about 0.37, nearer the head.
  float bluntness = 1.0F;
  // Exponent of the outline curve: 2 gives an ellipse, more a fuller body, less a leaner one. The
  // eel's outline uses neither this nor the two above.
  float roundness = 2.0F;
  // Amplitude in pixels of the eel's bend; the other families keep a straight centre line.
  float wave = 0;

  [[nodiscard]] float X(float t) const { return headX + t * bodyLen; }

  [[nodiscard]] float CentreY(float t) const {
    if (family != Family::kEel) {
      return centreY;
    }
    // The last factor grows from 0 to 1 over the first third, so the snout stays on centreY while
    // the rest swings.
    return centreY + wave * std::sin(2.0F * kPi * (0.95F * t + 0.1F)) * std::min(1.0F, t * 3.0F);
  }

  [[nodiscard]] float HalfHeight(float t) const {
    const float tc = std::clamp(t, 0.0F, 1.0F);
    float shape = 0;
    if (family == Family::kEel) {
      // The square root rounds off the snout over the first tenth, and the taper leaves 0.3 of the
      // depth at the tail.
      shape = std::sqrt(std::min(1.0F, tc / 0.1F)) * (1.0F - 0.7F * tc);
    } else {
      const float u = std::pow(tc, bluntness);
      shape = std::pow(std::max(0.0F, 1.0F - std::pow(std::abs(2.0F * u - 1.0F), roundness)), 1.0F / roundness);
      // The curve above closes to 0 at t = 1; this keeps a stem there for the tail to join.
      shape = std::max(shape, peduncle * SmoothStep(0.5F, 1.0F, tc));
    }
    return 0.5F * bodyH * shape;
  }

  [[nodiscard]] Vec2 Top(float t) const { return {X(t), CentreY(t) - HalfHeight(t)}; }
  [[nodiscard]] Vec2 Bottom(float t) const { return {X(t), CentreY(t) + HalfHeight(t)}; }
};

FishFrame FrameOf(const FishLook& look) {
  FishFrame f;
  f.family = look.family;
  f.width = static_cast<float>(FishWidth(look.kind));
  f.height = static_cast<float>(FishHeight(look.kind));
  f.outline = std::max(2.0F, f.height * 0.032F);
  const bool glows = look.tier >= 4;
  f.margin = f.outline + 1.0F + (glows ? f.height * 0.07F : 0.0F);
  // What remains inside the margins; the shares below are fractions of it.
  const float uw = f.width - 2.0F * f.margin;
  const float uh = f.height - 2.0F * f.margin;
  f.centreY = f.height * 0.5F;
  // Rarer fish trail longer, showier tails.
  const float flourish = 1.0F + 0.06F * static_cast<float>(std::min(look.tier, 4));
  float bill = 0;
  switch (look.family) {
    case Family::kRound:
      f.bodyLen = 0.70F * uw;
      f.bodyH = 0.80F * uh;
      f.tailSpan = 0.72F * uh;
      f.bluntness = 0.9F;
      f.peduncle = 0.24F;
      break;
    case Family::kTorpedo:
      f.bodyLen = 0.74F * uw;
      f.bodyH = 0.56F * uh;
      f.tailSpan = 0.86F * uh;
      f.bluntness = 0.7F;
      f.roundness = 1.7F;
      f.peduncle = 0.16F;
      break;
    case Family::kDisc:
      f.bodyLen = 0.6F * uw;
      f.bodyH = 0.66F * uh;
      f.tailSpan = 0.56F * uh;
      f.bluntness = 1.0F;
      f.roundness = 2.2F;
      f.peduncle = 0.2F;
      break;
    case Family::kPuffer:
      f.bodyLen = 0.70F * uw;
      f.bodyH = 0.70F * uh;
      f.tailSpan = 0.5F * uh;
      f.bluntness = 0.95F;
      f.roundness = 2.4F;
      f.peduncle = 0.26F;
      break;
    case Family::kEel:
      f.bodyLen = 0.95F * uw;
      f.bodyH = 0.4F * uh;
      f.tailSpan = 0.2F * uh;
      f.wave = 0.17F * uh;
      break;
    case Family::kSword:
      bill = 0.17F * uw;
      f.bodyLen = 0.60F * uw;
      f.bodyH = 0.44F * uh;
      f.tailSpan = 0.80F * uh;
      f.bluntness = 0.6F;
      f.roundness = 1.6F;
      f.peduncle = 0.13F;
      break;
    case Family::kAngler:
      f.bodyLen = 0.72F * uw;
      f.bodyH = 0.66F * uh;
      f.tailSpan = 0.5F * uh;
      f.bluntness = 0.55F;
      f.peduncle = 0.22F;
      // Sitting lower leaves height above the head for the lure that DrawFish adds.
      f.centreY += 0.1F * uh;
      break;
  }
  // headX and bodyLen must both be set before X(1) is used: the tail gets whatever length the body
  // leaves.
  f.headX = f.margin + bill;
  f.tailLen = (f.width - f.margin) - f.X(1.0F);
  // A tail longer than about a third of the fish reads as a tube; centre the fish instead.
  const float excess = std::max(0.0F, f.tailLen - 0.3F * uw);
  // With uw = 100 a disc has a body of 60 and a tail of 40 pixels; the 10 too many become 5 in
  // front and 5 behind. The tail tip is worked out afterwards because X depends on headX.
  f.headX += excess * 0.5F;
  f.tailLen -= excess;
  f.tailTipX = f.X(1.0F) + f.tailLen;
  // A torpedo at tier 4 asks for 0.86 * 1.24 = 1.07 of uh and is held to uh.
  f.tailSpan = std::min(f.tailSpan * flourish, uh);
  return f;
}

// Appends a quadratic curve without its start point, so pieces chain with no doubled corner. p0
// comes in by value, which lets callers pass pts.back() although push_back may move the vector's
// storage.
void AppendQuad(std::vector<Vec2>& pts, Vec2 p0, Vec2 c, Vec2 p1, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float u = 1.0F - t;
    pts.push_back({u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y});
  }
}

Shape BodyShape(const FishFrame& f) {
  constexpr int kSteps = 72;
  std::vector<Vec2> pts;
  for (int i = 0; i <= kSteps; ++i) {
    pts.push_back(f.Top(static_cast<float>(i) / kSteps));
  }
  // Back along the belly from tail to head, so the points form one closed loop.
  for (int i = kSteps; i >= 0; --i) {
    pts.push_back(f.Bottom(static_cast<float>(i) / kSteps));
  }
  return Shape::Polygon(std::move(pts));
}

Tail TailOf(const FishLook& look) {
  switch (look.family) {
    case Family::kTorpedo:
    case Family::kSword:
      return Tail::kForked;
    case Family::kEel:
      return Tail::kPointed;
    default:
      return look.tier >= 3 ? Tail::kForked : Tail::kFan;
  }
}

Shape TailShape(const FishFrame& f, Tail tail) {
  // Starts inside the body, at 0.9 of its length, so the body painted later covers the joint.
  const float rootX = f.X(0.9F);
  const float cy = f.CentreY(1.0F);
  const float root = std::max(f.HalfHeight(0.9F) * 0.8F, 2.0F);
  const float tipX = f.tailTipX;
  const float span = f.tailSpan * 0.5F;
  const float len = tipX - rootX;
  std::vector<Vec2> pts = {{rootX, cy - root}};
  switch (tail) {
    case Tail::kForked: {
      const Vec2 upper{tipX, cy - span};
      const Vec2 lower{tipX, cy + span};
      const Vec2 notch{tipX - 0.45F * len, cy};
      AppendQuad(pts, pts.back(), {rootX + 0.5F * len, cy - span * 0.45F}, upper, 10);
      AppendQuad(pts, upper, {tipX - 0.3F * len, cy - span * 0.3F}, notch, 8);
      AppendQuad(pts, notch, {tipX - 0.3F * len, cy + span * 0.3F}, lower, 8);
      AppendQuad(pts, lower, {rootX + 0.5F * len, cy + span * 0.45F}, {rootX, cy + root}, 10);
      break;
    }
    case Tail::kFan: {
      const float arc = 0.4F * len;
      AppendQuad(pts, pts.back(), {rootX + 0.4F * len, cy - span * 0.5F}, {tipX - arc, cy - span}, 8);
      // Half an ellipse from the upper corner round to the lower: i = 8 gives angle 0, the
      // rearmost point at tipX. Starting at 1 skips the corner already added.
      for (int i = 1; i <= 16; ++i) {
        const float a = -kPi * 0.5F + kPi * static_cast<float>(i) / 16.0F;
        pts.push_back({tipX - arc + arc * std::cos(a), cy + span * std::sin(a)});
      }
      AppendQuad(pts, pts.back(), {rootX + 0.4F * len, cy + span * 0.5F}, {rootX, cy + root}, 8);
      break;
    }
    case Tail::kPointed: {
      // The eel's fin wraps round the end of its body in one leaf.
      const float x0 = f.X(0.72F);
      // Replaces the root point set above, because this fin starts further forward on the back.
      pts = {f.Top(0.72F)};
      AppendQuad(pts, pts.back(), {f.X(0.9F), f.Top(0.9F).y - span * 1.6F}, {tipX, cy}, 12);
      AppendQuad(pts, pts.back(), {f.X(0.9F), f.Bottom(0.9F).y + span * 1.6F}, {x0, f.Bottom(0.72F).y}, 12);
      break;
    }
  }
  return Shape::Polygon(std::move(pts));
}

// A fin growing out of the top (`up`) or bottom of the body between t0 and t1, its peak at
// `height` pixels beyond the body edge, swept back toward the tail.
Shape EdgeFin(const FishFrame& f, float t0, float t1, float height, bool up, bool spiny, float sweep = 0.08F) {
  const float sign = up ? -1.0F : 1.0F;
  const auto edge = [&](float t) { return up ? f.Top(t) : f.Bottom(t); };
  // The base is sunk this far into the body, so no gap shows along the curved edge.
  const float inset = f.bodyH * 0.12F;
  std::vector<Vec2> pts;
  const Vec2 front{edge(t0).x, edge(t0).y - sign * inset};
  const Vec2 back{edge(t1).x, edge(t1).y - sign * inset};
  const float peakT = t0 + 0.7F * (t1 - t0);
  // Fins stop at the sprite's margin rather than being cut off by its edge.
  const float room = up ? edge(peakT).y - f.margin : (f.height - f.margin) - edge(peakT).y;
  height = std::min(height, room);
  const Vec2 peak{edge(peakT).x + sweep * f.bodyLen, edge(peakT).y + sign * height};
  pts.push_back(front);
  if (spiny) {
    constexpr int kSpines = 5;
    for (int i = 1; i <= kSpines * 2; ++i) {
      const float s = static_cast<float>(i) / (kSpines * 2);
      const float t = t0 + s * (t1 - t0);
      // Odd steps are spine tips and even ones the dips between them: step 5, halfway along,
      // reaches the full height, step 1 about 0.69 of it, and the dips 0.3.
      const float reach = (i % 2 == 1) ? height * (0.55F + 0.45F * std::sin(s * kPi)) : height * 0.3F;
      pts.push_back({edge(t).x, edge(t).y + sign * reach});
    }
  } else {
    AppendQuad(pts, front, {front.x + 0.1F * f.bodyLen, peak.y}, peak, 10);
    AppendQuad(pts, peak, {back.x - 0.02F * f.bodyLen, peak.y * 0.5F + back.y * 0.5F}, back, 8);
  }
  // Returns along the sunken edge from t1 to t0, following the body's curve instead of cutting
  // straight across it.
  for (int i = 8; i >= 0; --i) {
    const float t = t0 + (t1 - t0) * static_cast<float>(i) / 8.0F;
    pts.push_back({edge(t).x, edge(t).y - sign * inset});
  }
  return Shape::Polygon(std::move(pts));
}

// Fin colour grading from the body out to the tip, with faint rays fanning from `root`.
Paint FinPaint(const FishLook& look, Vec2 root, float reach) {
  return [look, root, reach](float x, float y) {
    const float dx = x - root.x;
    const float dy = y - root.y;
    const float r = std::sqrt(dx * dx + dy * dy);
    const Color base = look.fin.Mix(look.finTip, SmoothStep(0.25F, 1.0F, r / reach));
    // The sine peaks 18 times in a full turn, and the sixth power thins those peaks into narrow
    // rays.
    const float ray = std::pow(std::abs(std::sin(std::atan2(dy, dx) * 9.0F)), 6.0F);
    return base.Scaled(1.0F - 0.16F * ray * SmoothStep(0.1F, 0.5F, r / reach));
  };
}

struct Spot {
  Vec2 centre;
  float radius;
};

std::vector<Spot> SpotsFor(const FishLook& look, const FishFrame& f, const Shape& body) {
  // Seeded by the kind alone. An attempt draws position, offset and radius in that order before
  // any test, so changing the draws moves the spots that follow.
  Rng rng(static_cast<std::uint64_t>(look.kind) * 7919U);
  std::vector<Spot> spots;
  // Tier 2 asks for 7 + 4 = 11 spots. The loop gives up after 200 attempts, so a crowded body may
  // end up with fewer.
  const int want = 7 + look.tier * 2;
  for (int attempt = 0; attempt < 200 && static_cast<int>(spots.size()) < want; ++attempt) {
    const float t = rng.Range(0.32F, 0.92F);
    const Vec2 c{f.X(t), f.CentreY(t) + rng.Range(-0.4F, 0.4F) * f.bodyH};
    const float r = f.bodyH * rng.Range(0.05F, 0.1F);
    // The centre must lie at least 0.6 of the radius inside the body, so a spot may run over the
    // edge by up to 0.4 of its radius.
    if (body.Distance(c.x, c.y) > -r * 0.6F) {
      continue;
    }
    bool clear = true;
    for (const Spot& s : spots) {
      const float gap = std::hypot(s.centre.x - c.x, s.centre.y - c.y);
      // Two spots of radius 5 need centres more than 13 apart, which leaves a visible gap between
      // them.
      clear = clear && gap > (s.radius + r) * 1.3F;
    }
    if (clear) {
      spots.push_back({c, r});
    }
  }
  return spots;
}

// The body's colour at a point: a darker back over a pale belly, a pattern, soft rim shading.
Paint BodyPaint(const FishLook& look, const FishFrame& f, const Shape& body) {
  // Placed once here rather than for each pixel; the paint keeps its own copy.
  std::vector<Spot> spots;
  if (look.pattern == Pattern::kSpots) {
    spots = SpotsFor(look, f, body);
  }
  return [look, f, body, spots](float x, float y) {
    const float t = (x - f.headX) / f.bodyLen;
    const float cy = f.CentreY(std::clamp(t, 0.0F, 1.0F));
    // -1 is the back and 1 the belly where the body is deepest.
    const float v = (y - cy) / (0.5F * f.bodyH);
    Color back = look.back;
    if (look.pattern == Pattern::kGradient || look.golden) {
      back = look.back.Mix(look.tailTint, SmoothStep(0.15F, 0.95F, t));
    }
    // All back colour up to v = -0.35, all belly from 0.65, and an even mix at 0.15.
    Color c = back.Mix(look.belly, SmoothStep(-0.35F, 0.65F, v));
    const float px = std::max(1.0F, f.bodyLen / 160.0F);  // about one pixel in body units
    switch (look.pattern) {
      case Pattern::kStripes: {
        // The v * v term bows the stripes: their ends at back and belly lean toward the head.
        const float bent = x + 0.12F * f.bodyH * v * v;
        const float period = f.bodyLen * (look.family == Family::kEel ? 0.16F : 0.26F);
        // At mid height, stripes on a fish other than an eel centre on t = 0.05, 0.31, 0.57 and
        // 0.83. The abs mirrors the pattern ahead of the 0.18 offset, which is where the first one
        // comes from.
        const float phase = std::fmod(std::abs(bent - f.headX - 0.18F * f.bodyLen), period);
        const float half = period * 0.22F;
        const float d = std::abs(phase - period * 0.5F) - half;
        c = c.Mix(look.mark, Clamp01(0.5F - d / px) * 0.9F);
        break;
      }
      case Pattern::kSpots:
        for (const Spot& s : spots) {
          const float d = std::hypot(x - s.centre.x, y - s.centre.y) - s.radius;
          c = c.Mix(look.mark, Clamp01(0.5F - d / px) * 0.85F);
        }
        break;
      case Pattern::kScales: {
        const float cell = std::max(6.0F, f.bodyH * 0.16F);
        const float row = std::floor(y / cell);
        // Every other row moves by half a cell, like bricks.
        const float shift = std::fmod(row, 2.0F) * 0.5F * cell;
        const float cx = (std::floor((x + shift) / cell) + 0.5F) * cell - shift;
        // Distance to a ring around a point near the top of the cell. As a pixel tests only the
        // ring of its own cell, little but the lower arc shows, which reads as a scale.
        const float d = std::abs(std::hypot(x - cx, y - (row + 0.1F) * cell) - cell * 0.55F);
        const float scaleLine = Clamp01(1.0F - d / (0.9F * px)) * SmoothStep(0.25F, 0.4F, t);
        c = c.Mix(look.outline, scaleLine * 0.22F);
        break;
      }
      case Pattern::kGradient: {
        // Negative inside a band 0.08 of bodyH thick, lying just above the middle.
        const float d = std::abs(v + 0.05F) * 0.5F * f.bodyH - 0.04F * f.bodyH;
        c = c.Mix(look.mark, Clamp01(0.5F - d / px) * 0.55F * SmoothStep(0.25F, 0.45F, t));
        break;
      }
      case Pattern::kPlain:
        break;
    }
    if (look.golden) {
      // Diagonal glints make the gold read as metal.
      const float glint = std::sin((x + y * 0.8F) / (f.bodyH * 0.18F));
      c = c.Mix(look.mark, SmoothStep(0.82F, 0.97F, glint) * 0.6F);
    }
    const float inside = -body.Distance(x, y);
    // The shade takes off a fifth at the edge and is gone 0.22 of bodyH further in.
    const float rim = 1.0F - SmoothStep(0.0F, 0.22F * f.bodyH, inside);
    return c.Scaled(1.0F - 0.2F * rim);
  };
}

void DrawEye(Canvas& canvas, const FishLook& look, const FishFrame& f) {
  const bool angler = look.family == Family::kAngler;
  const float t = angler ? 0.2F : (look.family == Family::kEel ? 0.05F : 0.15F);
  // Eels are slim for their sprite, so the eye is sized as if the body were half as deep again:
  // bodyH 40 gives r = 0.15 * 60 + 2.5 = 11.5.
  const float bh = look.family == Family::kEel ? f.bodyH * 1.5F : f.bodyH;
  const float r = 0.15F * bh + 2.5F;
  const Vec2 c{f.X(t) + r * 0.5F, f.CentreY(t) - (angler ? 0.22F : 0.13F) * bh};
  canvas.Fill(Shape::Circle(c, r + f.outline * 0.8F), look.outline);
  canvas.Fill(Shape::Circle(c, r), Color::Hex(0xFFFFFF));
  // Iris and pupil sit left of the eye's centre, so the fish looks the way it faces.
  const Vec2 pupil{c.x - 0.22F * r, c.y + 0.05F * r};
  canvas.Fill(Shape::Circle(pupil, 0.66F * r), look.iris);
  canvas.Fill(Shape::Circle(pupil, 0.42F * r), Color::Hex(0x111111));
  canvas.Fill(Shape::Circle({pupil.x - 0.22F * r, pupil.y - 0.28F * r}, 0.2F * r + 0.5F), Color::Hex(0xFFFFFF));
  canvas.Fill(Shape::Circle({pupil.x + 0.2F * r, pupil.y + 0.22F * r}, 0.09F * r + 0.4F), Color::Hex(0xFFFFFF, 0.8F));
}

void DrawMouth(Canvas& canvas, const FishLook& look, const FishFrame& f) {
  const float cy = f.CentreY(0.0F);
  if (look.family == Family::kAngler) {
    // A wide grin with a row of little teeth.
    const float x0 = f.X(0.0F);
    const float w = 0.28F * f.bodyLen;
    const float top = cy + 0.02F * f.bodyH;
    std::vector<Vec2> gape = {{x0 + 0.01F * f.bodyLen, top}};
    AppendQuad(gape, gape.back(), {x0 + 0.5F * w, top + 0.05F * f.bodyH}, {x0 + w, top}, 8);
    AppendQuad(gape, gape.back(), {x0 + 0.45F * w, top + 0.34F * f.bodyH},
               {x0 + 0.06F * f.bodyLen, top + 0.1F * f.bodyH}, 10);
    const Shape mouth = Shape::Polygon(gape);
    canvas.FillOutlined(mouth, Color::Hex(0x7A1F3D), look.outline, f.outline * 0.8F);
    const int teeth = 4;
    for (int i = 0; i < teeth; ++i) {
      const float tx = x0 + w * (0.15F + 0.72F * static_cast<float>(i) / teeth);
      const float ty = top + 0.03F * f.bodyH;
      const float s = 0.05F * f.bodyH + 1.0F;
      // Clipped to just inside the mouth, so no tooth crosses its rim.
      canvas.Fill(Shape::Polygon({{tx - s, ty}, {tx + s, ty}, {tx, ty + 1.8F * s}}).Intersect(mouth.Grown(-0.5F)),
                  Color::Hex(0xFFFFFF));
    }
    return;
  }
  const float x0 = f.X(0.012F) + f.outline;
  const float y0 = cy + 0.1F * f.bodyH;
  const float w = 0.07F * f.bodyLen + 2.0F;
  // The middle point hangs lowest, which makes a small smile.
  canvas.Fill(Shape::Polyline(
                  {{x0, y0 - 0.02F * f.bodyH}, {x0 + 0.5F * w, y0 + 0.05F * f.bodyH}, {x0 + w, y0 + 0.01F * f.bodyH}},
                  f.outline * 0.8F),
              look.outline);
}

void DrawSparkle(Canvas& canvas, Vec2 c, float size, Color color) {
  canvas.Fill(Shape::Star(c, 4, size, size * 0.28F, -kPi * 0.5F), color);
  canvas.Fill(Shape::Circle(c, size * 0.22F), Color::Hex(0xFFFFFF));
}

}  // namespace

// Climbs evenly from 110 at kind 1 to 300 at kind 51, with 205 at kind 26. The kind isn't clamped
// here.
int FishWidth(int kind) {
  return static_cast<int>(std::lround(110.0 + 190.0 * (kind - 1) / 50.0));
}

// Runs from 70 at kind 1 to 150 at kind 51; kind 2 gives 71.6, rounded to 72.
int FishHeight(int kind) {
  return static_cast<int>(std::lround(70.0 + 80.0 * (kind - 1) / 50.0));
}

Canvas DrawFish(int kind) {
  const FishLook look = LookOf(std::clamp(kind, 1, kFishKinds));
  const FishFrame f = FrameOf(look);
  // FrameOf takes its size from the same two functions, so layout and canvas agree.
  Canvas canvas(FishWidth(look.kind), FishHeight(look.kind));

  const Shape body = BodyShape(f);
  const Tail tail = TailOf(look);
  const Shape tailFin = TailShape(f, tail);
  const float fh = f.bodyH;
  const float flourish = 1.0F + 0.12F * static_cast<float>(std::min(look.tier, 4));
  const bool crown = look.golden || look.family == Family::kPuffer;

  std::vector<Shape> backFins;
  switch (look.family) {
    case Family::kDisc:
      // Angelfish sails that stream back past the tail root.
      backFins.push_back(EdgeFin(f, 0.25F, 0.9F, fh, true, false, 0.32F));
      backFins.push_back(EdgeFin(f, 0.4F, 0.9F, fh, false, false, 0.3F));
      break;
    case Family::kSword:
      backFins.push_back(EdgeFin(f, 0.12F, 0.6F, f.centreY - fh * 0.5F - f.margin, true, false));
      backFins.push_back(EdgeFin(f, 0.6F, 0.78F, 0.25F * fh, false, false));
      break;
    case Family::kEel:
      backFins.push_back(EdgeFin(f, 0.25F, 0.78F, 0.18F * fh, true, false));
      break;
    case Family::kPuffer:
      backFins.push_back(EdgeFin(f, 0.5F, 0.78F, 0.2F * fh, true, false));
      backFins.push_back(EdgeFin(f, 0.58F, 0.8F, 0.16F * fh, false, false));
      break;
    default:
      backFins.push_back(EdgeFin(f, 0.3F, 0.72F, 0.24F * fh * flourish, true, crown));
      backFins.push_back(EdgeFin(f, 0.55F, 0.78F, 0.16F * fh * flourish, false, false));
      break;
  }

  // One union for the halo, so it follows the outer contour instead of ringing each fin.
  Shape silhouette = body.Union(tailFin);
  for (const Shape& fin : backFins) {
    silhouette = silhouette.Union(fin);
  }
  // The halo is solid inside the silhouette as well, so it has to come before the parts. Golden is
  // tested first and wins over the tier.
  if (look.golden) {
    canvas.Glow(silhouette, Color::Hex(0xFFD84D, 0.75F), f.height * 0.035F);
  } else if (look.tier >= 4) {
    canvas.Glow(silhouette, Color::Hsv(look.hue, 0.35F, 1.0F, 0.6F), f.height * 0.03F);
  }

  const Vec2 bodyCentre{f.X(0.5F), f.centreY};
  const float reach = 0.5F * f.bodyLen + f.tailLen;
  canvas.FillOutlined(tailFin, FinPaint(look, {f.X(0.85F), f.CentreY(1.0F)}, f.tailLen * 1.1F), look.outline,
                      f.outline);
  for (const Shape& fin : backFins) {
    canvas.FillOutlined(fin, FinPaint(look, bodyCentre, reach * 0.8F), look.outline, f.outline);
  }

  if (look.family == Family::kPuffer) {
    // Spines all round the body, pale like the belly.
    const Color spine = look.belly.Mix(look.fin, 0.35F);
    for (int i = 0; i < 11; ++i) {
      const float t = 0.12F + 0.72F * static_cast<float>(i) / 10.0F;
      for (const bool up : {true, false}) {
        const Vec2 base = up ? f.Top(t) : f.Bottom(t);
        const float dir = up ? -1.0F : 1.0F;
        const float len = 0.13F * fh;
        const float half = 0.035F * f.bodyLen + 1.0F;
        // The base lies 0.4 of the length inside the body, which is painted later and hides it, so
        // only the points stand out.
        const Shape s = Shape::Polygon({{base.x - half, base.y - dir * len * 0.4F},
                                        {base.x + half * 0.2F, base.y + dir * len},
                                        {base.x + half, base.y - dir * len * 0.4F}});
        canvas.FillOutlined(s, spine, look.outline, f.outline * 0.7F);
      }
    }
  }
  if (look.family == Family::kSword) {
    const float by = f.CentreY(0.0F) - 0.06F * fh;
    // Reaches from the margin to just inside the head, through the strip FrameOf set aside for it.
    const Shape billShape =
        Shape::Polygon({{f.X(0.06F), by - 0.09F * fh}, {f.margin, by}, {f.X(0.06F), by + 0.09F * fh}});
    canvas.FillOutlined(billShape, look.back.Mix(look.belly, 0.3F), look.outline, f.outline * 0.8F);
  }

  // Covers the roots of the tail, back fins, spines and bill, so it must follow them; the details
  // below lie on top.
  canvas.FillOutlined(body, BodyPaint(look, f, body), look.outline, f.outline);

  // Soft light from above on the back.
  const Vec2 shine{f.X(0.4F), f.CentreY(0.4F) - 0.25F * fh};
  // Intersecting with the shrunken body keeps the light off the outline.
  canvas.Fill(Shape::Ellipse(shine, 0.26F * f.bodyLen, 0.1F * fh).Intersect(body.Grown(-f.outline)),
              Radial(shine, 0.26F * f.bodyLen, Color::Hex(0xFFFFFF, 0.55F), Color::Hex(0xFFFFFF, 0.0F)));

  if (look.family != Family::kEel) {
    const float gx = f.X(look.family == Family::kAngler ? 0.36F : 0.3F);
    const float gy = f.centreY;
    canvas.Fill(Shape::Polyline({{gx - 0.02F * f.bodyLen, gy - 0.28F * fh},
                                 {gx + 0.03F * f.bodyLen, gy - 0.05F * fh},
                                 {gx + 0.01F * f.bodyLen, gy + 0.2F * fh}},
                                f.outline * 0.75F)
                    .Intersect(body.Grown(-f.outline)),
                look.outline.WithAlpha(0.45F));
    const Vec2 pec{gx + 0.1F * f.bodyLen, gy + 0.1F * fh};
    const Shape pectoral = Shape::Ellipse(pec, 0.1F * f.bodyLen + 2.0F, 0.07F * fh + 1.5F, 0.5F);
    canvas.FillOutlined(pectoral, FinPaint(look, {gx, gy}, 0.25F * f.bodyLen), look.outline, f.outline * 0.75F);
  }

  DrawMouth(canvas, look, f);
  DrawEye(canvas, look, f);

  if (look.family == Family::kAngler) {
    const Vec2 start = f.Top(0.24F);
    const float bulbR = 0.06F * f.height + 2.0F;
    const Vec2 bulb{f.X(0.02F) + bulbR, f.margin + bulbR + 1.0F};
    std::vector<Vec2> stalk = {{start.x, start.y + 2.0F}};
    AppendQuad(stalk, stalk.back(), {start.x, bulb.y - bulbR}, bulb, 10);
    // A wide dark strip under a narrower coloured one gives the stalk its rim.
    canvas.Fill(Shape::Polyline(stalk, f.outline * 1.6F), look.outline);
    canvas.Fill(Shape::Polyline(stalk, f.outline * 0.7F), look.fin);
    canvas.Glow(Shape::Circle(bulb, bulbR), Color::Hex(0xFFF59D, 0.8F), bulbR * 0.6F);
    canvas.FillOutlined(
        Shape::Circle(bulb, bulbR),
        Radial({bulb.x - bulbR * 0.3F, bulb.y - bulbR * 0.3F}, bulbR, Color::Hex(0xFFFFFF), Color::Hex(0xFFE14D)),
        look.outline, f.outline * 0.7F);
  }

  if (look.tier >= 4) {
    Rng rng(static_cast<std::uint64_t>(look.kind) * 31U + 7U);
    const int count = look.golden ? 5 : 3;
    for (int i = 0; i < count; ++i) {
      // Spread from 0.1 to 0.9 of the body, on back and belly in turn: three give 0.1, 0.5 and
      // 0.9. Dividing by count - 1 needs a count of at least two.
      const float t = 0.1F + 0.8F * static_cast<float>(i) / static_cast<float>(count - 1);
      const bool up = i % 2 == 0;
      const Vec2 edge = up ? f.Top(t) : f.Bottom(t);
      const float size = f.height * rng.Range(0.05F, 0.08F);
      // The clamp keeps the star's full height inside the sprite.
      const Vec2 c{edge.x + rng.Range(-0.05F, 0.05F) * f.bodyLen,
                   std::clamp(edge.y + (up ? -0.35F : 0.35F) * size, size, f.height - size)};
      DrawSparkle(canvas, c, size, look.golden ? Color::Hex(0xFFFDE7) : Color::Hex(0xFFFFFF, 0.95F));
    }
  }
  return canvas;
}

std::string DescribeFish(int kind) {
  // Clamped as in DrawFish, so words and picture describe the same kind.
  const FishLook look = LookOf(std::clamp(kind, 1, kFishKinds));
  std::string text = FamilyName(look.family);
  text += ", ";
  text += PatternName(look.pattern);
  // The first case that fits wins, so a golden fish gets no second note about glow or fins.
  if (look.golden) {
    text += ", golden with a glow";
  } else if (look.tier >= 4) {
    text += ", glowing";
  } else if (look.tier >= 3) {
    text += ", showy fins";
  }
  return text;
}

}  // namespace assetgen

#include "sprite_job.h"

namespace assetgen {

// Descriptions are built at once, but drawing waits until a job is run. The lambda copies its
// kind, because the loop variable won't last until then.
void AddFishSprites(std::vector<SpriteJob>& jobs) {
  for (int kind = 1; kind <= kFishKinds; ++kind) {
    jobs.push_back({"fish/fish" + std::to_string(kind) + ".png",
                    "fish kind " + std::to_string(kind) + " facing left: " + DescribeFish(kind),
                    [kind] { return DrawFish(kind); }});
  }
}

}  // namespace assetgen
