#include "game/dive/yg_parent.h"

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_input.h"

namespace game {

namespace {
// Where the object sits relative to the camera; the finger's pixels are added to x as they are.
constexpr float kAboveCamera = 2158;
constexpr float kInFrontOfCamera = 100;
}  // namespace

void YGparent::OnFrame() {
  const platform::PointerState& pointer = world().Require<platform::PointerInput>().pointer();
  if (!pointer.held) {
    return;
  }
  x = pointer.x;
  const platform::Camera* camera = platform::Camera::Main(world());
  if (camera == nullptr) {
    return;
  }
  const platform::Vec3 base = camera->gameObject().position();
  gameObject().SetPosition(base + platform::Vec3{x, kAboveCamera, kInFrontOfCamera});
}

}  // namespace game
