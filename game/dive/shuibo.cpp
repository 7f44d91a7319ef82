#include "game/dive/shuibo.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

namespace {
constexpr float kScrollPerFrame = 0.001F;

// std::fmod(offset, 1), which is exact: the offset itself below 1, and one less up to 2 (a
// difference of floats within a factor of two of each other). Anything else, which only a scene or
// a scenario can set, goes through the library call.
float WrapToUnit(float offset) {
  if (offset >= 0.0F && offset < 1.0F) {
    return offset;
  }
  if (offset >= 1.0F && offset < 2.0F) {
    return offset - 1.0F;
  }
  return std::fmod(offset, 1.0F);
}

}  // namespace

void shuibo::OnCreate() {
  platform::GameObject& o = gameObject();
  if (auto* image = o.GetComponent<platform::Image>()) {
    img = platform::Ref<platform::Image>(&o.world(), o.handle(), image);
  }
}

void shuibo::OnFrame() {
  platform::Image* image = img.get();
  if (image == nullptr) {
    return;
  }
  // The texture repeats every whole unit, so the offset is kept below 1: a value that only grew
  // would lose the 0.001 step to float rounding after a long session.
  image->textureOffset.x = WrapToUnit(image->textureOffset.x + kScrollPerFrame);
}

}  // namespace game
