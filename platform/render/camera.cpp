#include "platform/render/camera.h"

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

float Camera::EffectiveAspect() const {
  if (aspect > 0.0F) {
    return aspect;
  }
  const World& w = world();
  return w.screenHeight() > 0.0F ? w.screenWidth() / w.screenHeight() : World::kCanvasWidth / World::kCanvasHeight;
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  const Vec3 centre = gameObject().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * EffectiveAspect();
  return {centre.x + (viewport.x * 2.0F - 1.0F) * halfW, centre.y + (viewport.y * 2.0F - 1.0F) * halfH,
          centre.z + viewport.z};
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
  const Vec3 centre = gameObject().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * EffectiveAspect();
  if (halfH == 0.0F || halfW == 0.0F) {
    return {0.5F, 0.5F, point.z - centre.z};
  }
  return {((point.x - centre.x) / halfW + 1.0F) * 0.5F, ((point.y - centre.y) / halfH + 1.0F) * 0.5F,
          point.z - centre.z};
}

Vec3 Camera::ScreenToWorld(float x, float y) const {
  const World& w = world();
  const float sw = w.screenWidth() > 0.0F ? w.screenWidth() : World::kCanvasWidth;
  const float sh = w.screenHeight() > 0.0F ? w.screenHeight() : World::kCanvasHeight;
  return ViewportToWorld({x / sw, y / sh, 0});
}

Camera* Camera::Main(const World& world) {
  std::vector<Camera*> cameras;
  world.FindAll(cameras);
  Camera* first = nullptr;
  for (Camera* c : cameras) {
    if (!c->IsLive()) {
      continue;
    }
    if (c->main) {
      return c;
    }
    if (first == nullptr) {
      first = c;
    }
  }
  return first;
}

}  // namespace platform
