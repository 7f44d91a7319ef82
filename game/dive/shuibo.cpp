#include "game/dive/shuibo.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

namespace {
constexpr float kScrollPerFrame = 0.001F;
}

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
  image->textureOffset.x = std::fmod(image->textureOffset.x + kScrollPerFrame, 1.0F);
}

}  // namespace game
