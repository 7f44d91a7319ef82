// The upgrade button while the upgrade is out of reach. Its texts are a half-transparent grey; on a
// dark slate face under a light rim they stay readable, where a light grey face washes them out.
#include "hud_art.h"

#include "canvas.h"
#include "color.h"
#include "shape.h"

namespace assetgen {
namespace {

Canvas UpgradeIdle() {
  constexpr float kW = 300;
  constexpr float kH = 150;
  Canvas c(static_cast<int>(kW), static_cast<int>(kH));
  const Box under{7, 19, kW - 7, kH - 5};
  c.Fill(Shape::RoundedRect(under, 42).Grown(5), Color::Hex(0x1E242C));
  const Box face{7, 7, kW - 7, kH - 17};
  const Shape top = Shape::RoundedRect(face, 42);
  c.FillOutlined(top, Linear({0, face.y0}, Color::Hex(0x5A6472), {0, face.y1}, Color::Hex(0x3E4652)),
                 Color::Hex(0x1E242C), 5);
  // A faint sheen along the top edge only, so the texts keep a dark ground.
  c.Fill(Shape::RoundedRect({20, 13, kW - 20, 34}, 12),
         Linear({0, 13}, Color::Hex(0xFFFFFF, 0.22F), {0, 34}, Color::Hex(0xFFFFFF, 0.0F)));
  return c;
}

}  // namespace

void AddHudSprites(std::vector<SpriteJob>& jobs) {
  jobs.push_back(
      {"btn_upgrade_idle.png", "dark slate upgrade button without text, for an upgrade out of reach", UpgradeIdle});
}

}  // namespace assetgen
