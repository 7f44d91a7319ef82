// The scratch card's pictures: 27 symbol groups of six symbols each (symbol 0 the big prize) and
// the silver cover that the finger rubs away.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "icon_art.h"
#include "sprite_job.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kGroups = 27;
constexpr int kSymbolSize = 200;
// Must match the name table and the cases in Motif. GroupMotifs also needs an odd count: with 8, a
// step of 2 would reach only four motifs and its loop would never end.
constexpr int kMotifCount = 9;
constexpr int kCoverSize = 900;

const char* const kMotifNames[kMotifCount] = {"shell", "star", "heart",  "diamond", "drop",
                                              "moon",  "bell", "clover", "fish"};

// The outline of a motif centred on `o`, about `r` pixels in radius.
Shape Motif(int motif, Vec2 o, float r) {
  // The sizes are fractions of `r`, so a motif scales as a whole. Fish is the default case, which
  // means any number outside 0 to 7 draws a fish.
  switch (motif) {
    case 0: {  // a scallop shell: a fan of ribs over a small hinge
      std::vector<Vec2> pts;
      for (int i = 0; i <= 40; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 40;
        // The cosine makes seven full ripples over the 40 steps, moving the edge between 0.94 and
        // 1.06 of the radius.
        const float rib = 1.0F + 0.06F * std::cos(static_cast<float>(i) * kPi * 7 / 40 * 2);
        pts.push_back({o.x + r * rib * std::cos(a), o.y + r * 0.15F + r * rib * std::sin(a)});
      }
      // The arc ends on the right, so the right hinge corner comes first; swapping the two would
      // make the outline cross itself.
      pts.push_back({o.x + r * 0.25F, o.y + r * 0.75F});
      pts.push_back({o.x - r * 0.25F, o.y + r * 0.75F});
      return Shape::Polygon(pts);
    }
    case 1:
      return Shape::Star(o, 5, r, r * 0.45F, -kPi / 2);
    case 2:
      return Shape::Circle({o.x - r * 0.42F, o.y - r * 0.25F}, r * 0.5F)
          .Union(Shape::Circle({o.x + r * 0.42F, o.y - r * 0.25F}, r * 0.5F))
          .Union(
              Shape::Polygon({{o.x - r * 0.88F, o.y - r * 0.05F}, {o.x + r * 0.88F, o.y - r * 0.05F}, {o.x, o.y + r}}));
    case 3:
      return Shape::Polygon(
          {{o.x, o.y - r}, {o.x + r * 0.75F, o.y - r * 0.2F}, {o.x, o.y + r}, {o.x - r * 0.75F, o.y - r * 0.2F}});
    case 4:
      return Shape::Circle({o.x, o.y + r * 0.3F}, r * 0.62F)
          .Union(
              Shape::Polygon({{o.x, o.y - r}, {o.x + r * 0.56F, o.y + r * 0.05F}, {o.x - r * 0.56F, o.y + r * 0.05F}}));
    case 5:
      // The cutting circle is shifted right and up, which leaves a crescent that is thickest at
      // the lower left.
      return Shape::Circle(o, r * 0.9F).Subtract(Shape::Circle({o.x + r * 0.45F, o.y - r * 0.25F}, r * 0.78F));
    case 6:
      return Shape::Ellipse({o.x, o.y - r * 0.1F}, r * 0.6F, r * 0.75F)
          .Union(Shape::RoundedRect({o.x - r * 0.85F, o.y + r * 0.3F, o.x + r * 0.85F, o.y + r * 0.62F}, r * 0.15F))
          .Union(Shape::Circle({o.x, o.y + r * 0.78F}, r * 0.18F));
    case 7: {
      Shape leaf = Shape::Circle({o.x, o.y - r * 0.45F}, r * 0.4F);
      leaf = leaf.Union(Shape::Circle({o.x + r * 0.45F, o.y}, r * 0.4F));
      leaf = leaf.Union(Shape::Circle({o.x - r * 0.45F, o.y}, r * 0.4F));
      leaf = leaf.Union(Shape::Circle({o.x, o.y + r * 0.4F}, r * 0.36F));
      return leaf.Union(Shape::Capsule({o.x, o.y + r * 0.3F}, {o.x + r * 0.3F, o.y + r}, r * 0.14F));
    }
    default:
      // The tail's point at 0.5r lies inside the body, whose right end is at 0.62r, so the two
      // join without a gap. The tail is on the right, so the fish faces left.
      return Shape::Ellipse({o.x - r * 0.1F, o.y}, r * 0.72F, r * 0.46F)
          .Union(Shape::Polygon({{o.x + r * 0.5F, o.y}, {o.x + r, o.y - r * 0.5F}, {o.x + r, o.y + r * 0.5F}}));
  }
}

// The five ordinary motifs of a group, all different; the groups step through the nine motifs so
// neighbouring groups look apart.
std::vector<int> GroupMotifs(int group) {
  std::vector<int> motifs;
  for (int k = 0; motifs.size() < 5; ++k) {
    // Even groups step by 1 and odd groups by 2. Group 1 starts at 2 and gives 2, 4, 6, 8, 1:
    // heart, drop, bell, fish, star. The choice repeats after 18 groups, so group 18 has the
    // motifs of group 0 and differs from it by hue.
    const int m = (group * 2 + k * (1 + group % 2)) % kMotifCount;
    bool seen = false;
    for (const int n : motifs) {
      seen = seen || n == m;
    }
    if (!seen) {
      motifs.push_back(m);
    }
  }
  return motifs;
}

// Symbol 0 gives the group's own hue and each further symbol moves it by 0.17. The sum is not
// reduced to one turn: group 26, symbol 5 gives about 0.96 + 0.85 = 1.81.
Color GroupHue(int group, int symbol) {
  const float hue = static_cast<float>(group) / kGroups + static_cast<float>(symbol) * 0.17F;
  return Color::Hsv(hue, 0.62F, 0.95F);
}

// An ordinary symbol: a glossy sticker of the motif on a soft disc.
Canvas Symbol(int group, int symbol) {
  Canvas c(kSymbolSize, kSymbolSize);
  const Vec2 o{100, 100};
  const Color tone = GroupHue(group, symbol);
  c.Fill(Shape::Circle(o, 88), tone.Mix(Color::Hex(0xFFFFFF), 0.78F));
  // `symbol` must be 1 to 5, since 0 would index before the first motif. The positions here and in
  // BigPrizeSymbol are written for a 200-pixel canvas and do not follow kSymbolSize.
  const Shape shape = Motif(GroupMotifs(group)[static_cast<size_t>(symbol - 1)], o, 66);
  // The shadow is slightly larger and 5 pixels lower, and has to be filled before the motif that
  // covers most of it.
  c.Fill(shape.Grown(3).Translated(0, 5), Color::Hex(0x000000, 0.2F));
  c.FillOutlined(shape, Linear({0, 30}, tone.Mix(Color::Hex(0xFFFFFF), 0.35F), {0, 170}, tone.Scaled(0.75F)),
                 tone.Scaled(0.35F), 5);
  c.Fill(Shape::Ellipse({76, 68}, 16, 8, -0.6F).Intersect(shape), Color::Hex(0xFFFFFF, 0.55F));
  return c;
}

// The big-prize symbol: a golden burst with a gem, framed in the group's colour.
Canvas BigPrizeSymbol(int group) {
  Canvas c(kSymbolSize, kSymbolSize);
  const Vec2 o{100, 100};
  const Color tone = GroupHue(group, 0);
  c.Glow(Shape::Circle(o, 70), Color::Hex(0xFFE066, 0.8F), 22);
  const Shape burst = Shape::Star(o, 12, 92, 70, -kPi / 2);
  c.FillOutlined(burst, Radial(o, 92, Color::Hex(0xFFF3B0), Color::Hex(0xF0A81C)), Color::Hex(0x8A4B00), 4);
  // The disc's radius of 56 against the burst's inner radius of 70 leaves a gold band at least 14
  // pixels wide, less the outlines.
  c.FillOutlined(Shape::Circle(o, 56), tone, tone.Scaled(0.4F), 4);
  const Shape gem = Shape::Polygon({{100, 62}, {132, 92}, {100, 140}, {68, 92}});
  c.FillOutlined(gem, Linear({68, 62}, Color::Hex(0xFFFFFF), {132, 140}, Color::Hex(0xFFD54A)), Color::Hex(0x8A4B00),
                 3);
  // This facet shares the gem's top corner and ends level with its side corners at y = 92, so it
  // needs to move with the gem.
  c.Fill(Shape::Polygon({{100, 62}, {116, 92}, {84, 92}}), Color::Hex(0xFFFFFF, 0.6F));
  return c;
}

// The scratch cover: brushed silver with a pattern of coins and sparkles.
Canvas Cover() {
  Canvas c(kCoverSize, kCoverSize);
  const Shape all = Shape::RoundedRect({0, 0, kCoverSize, kCoverSize}, 28);
  c.Fill(all, Linear({0, 0}, Color::Hex(0xE9EDF1), {kCoverSize, kCoverSize}, Color::Hex(0x9FA8B2)));
  // Each stripe climbs 900 pixels while moving 900 to the right, so the starts begin at -900 to
  // fill the upper left half as well. Clipping to `all` keeps the stripes out of the rounded
  // corners.
  for (int i = -kCoverSize; i < kCoverSize; i += 36) {
    const auto x = static_cast<float>(i);
    c.Fill(Shape::Capsule({x, kCoverSize}, {x + kCoverSize, 0}, 6).Intersect(all), Color::Hex(0xFFFFFF, 0.18F));
  }
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Odd rows shift by 45. Their last column, at x = 855, always holds a sparkle reaching 881,
      // so it stays inside the cover.
      const Vec2 at{90.0F + 180.0F * static_cast<float>(col) + (row % 2 == 0 ? 0.0F : 45.0F),
                    90.0F + 180.0F * static_cast<float>(row)};
      if ((row + col) % 2 == 0) {
        c.Fill(Shape::Circle(at, 34), Color::Hex(0x7E8893, 0.35F));
        c.Fill(Shape::Star(at, 5, 22, 10, -kPi / 2), Color::Hex(0xFFFFFF, 0.45F));
      } else {
        c.Fill(Shape::Star(at, 4, 26, 6, 0), Color::Hex(0xFFFFFF, 0.6F));
      }
    }
  }
  // The rim goes on last so that it covers the stripe ends.
  c.Fill(all.Ring(10), Color::Hex(0x6B7480));
  return c;
}

}  // namespace

void AddScratchSprites(std::vector<SpriteJob>& jobs) {
  for (int group = 0; group < kGroups; ++group) {
    const std::string folder = "scratcher/" + std::to_string(group) + "/";
    // The jobs run after this loop has finished, so the lambdas capture the numbers by value;
    // references would dangle.
    jobs.push_back({folder + "0.png", "symbol group " + std::to_string(group) + ": the big prize, a golden burst",
                    [group] { return BigPrizeSymbol(group); }});
    // Symbol calls GroupMotifs again when it draws. The function depends only on the group number,
    // so the names listed here match the pictures.
    const std::vector<int> motifs = GroupMotifs(group);
    for (int symbol = 1; symbol <= 5; ++symbol) {
      jobs.push_back(
          {folder + std::to_string(symbol) + ".png",
           "symbol group " + std::to_string(group) + ": " + kMotifNames[motifs[static_cast<size_t>(symbol - 1)]],
           [group, symbol] { return Symbol(group, symbol); }});
    }
  }
  jobs.push_back({"scratch_cover.png", "brushed silver scratch cover with coins and sparkles", Cover});
}

}  // namespace assetgen
