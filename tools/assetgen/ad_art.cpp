// The simulated advert's card: opaque and full screen like a real one, with the picture of a
// made-up game, a ring for the countdown and a call-to-action button. The window writes the texts.
#include "ad_art.h"

#include "canvas.h"
#include "color.h"
#include "shape.h"

namespace assetgen {
namespace {

// Where the window puts the countdown and the close button, in the card's pixels.
constexpr Vec2 kCountdown{110, 150};
constexpr Vec2 kClose{970, 150};

void Fish(Canvas& c, Vec2 at, float size, unsigned body, unsigned belly) {
  const Shape tail = Shape::Polygon({{at.x + size * 0.8F, at.y},
                                     {at.x + size * 1.35F, at.y - size * 0.5F},
                                     {at.x + size * 1.35F, at.y + size * 0.5F}});
  c.FillOutlined(tail, Color::Hex(body), Color::Hex(0x0B1E3A), size * 0.06F);
  const Shape torso = Shape::Ellipse(at, size, size * 0.62F);
  c.FillOutlined(torso,
                 Linear({at.x, at.y - size * 0.6F}, Color::Hex(body), {at.x, at.y + size * 0.6F}, Color::Hex(belly)),
                 Color::Hex(0x0B1E3A), size * 0.06F);
  c.Fill(Shape::Circle({at.x - size * 0.5F, at.y - size * 0.12F}, size * 0.16F), Color::Hex(0xFFFFFF));
  c.Fill(Shape::Circle({at.x - size * 0.54F, at.y - size * 0.12F}, size * 0.08F), Color::Hex(0x0B1E3A));
}

Canvas AdCard() {
  Canvas c(1080, 1920);
  c.FillAll(Linear({0, 0}, Color::Hex(0x0A1834), {0, 1920}, Color::Hex(0x12306A)));
  // The picture: a sunny sea with a big catch, framed.
  const Box frame{80, 470, 1000, 1330};
  const Shape picture = Shape::RoundedRect(frame, 40);
  c.Fill(picture, Linear({0, frame.y0}, Color::Hex(0x7FD3FF), {0, 760}, Color::Hex(0xC9EEFF)));
  const Shape sea = Shape::RoundedRect({frame.x0, 760, frame.x1, frame.y1}, 40).Intersect(picture);
  c.Fill(sea, Linear({0, 760}, Color::Hex(0x1E8ED8), {0, frame.y1}, Color::Hex(0x0B3E86)));
  c.Glow(Shape::Circle({820, 600}, 70), Color::Hex(0xFFF3A0, 0.8F), 40);
  c.Fill(Shape::Circle({820, 600}, 70), Color::Hex(0xFFE15C));
  for (int i = 0; i < 6; ++i) {
    const float x = 170.0F + static_cast<float>(i) * 150.0F;
    c.Fill(Shape::Ellipse({x, 762}, 90, 14).Intersect(picture), Color::Hex(0xFFFFFF, 0.55F));
  }
  Fish(c, {500, 1010}, 210, 0xFF8A2B, 0xFFD37A);
  Fish(c, {250, 1230}, 70, 0x4CD964, 0xC8F7B0);
  Fish(c, {830, 1190}, 90, 0xFF5C8A, 0xFFC2D4);
  for (int i = 0; i < 7; ++i) {
    const float fi = static_cast<float>(i);
    c.FillOutlined(Shape::Circle({250 - fi * 12, 950 - fi * 50}, 8 + fi * 2), Color::Hex(0xFFFFFF, 0.25F),
                   Color::Hex(0xFFFFFF, 0.8F), 3);
  }
  c.Fill(picture.Ring(10), Color::Hex(0xFFFFFF));
  // The countdown's ring, and a dark seat under the close button.
  c.FillOutlined(Shape::Circle(kCountdown, 62), Color::Hex(0x06101F), Color::Hex(0xFFC83D), 8);
  c.Fill(Shape::Circle(kClose, 66), Color::Hex(0x06101F));
  // The call to action.
  const Shape button = Shape::RoundedRect({260, 1620, 820, 1740}, 60);
  c.Fill(button.Translated(0, 10), Color::Hex(0x06101F, 0.6F));
  c.FillOutlined(button, Linear({0, 1620}, Color::Hex(0x5BE37A), {0, 1740}, Color::Hex(0x1E9A3E)), Color::Hex(0xFFFFFF),
                 5);
  return c;
}

}  // namespace

void AddAdSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back({"ad_card.png",
                  "opaque full-screen advert card: a sunny sea with a big catch, a countdown ring, a "
                  "call-to-action button",
                  AdCard});
}

}  // namespace assetgen
