#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/render/render_texture.h"
#include "platform/render/trail_renderer.h"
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

void Camera::SetClearMode(CameraClear mode) {
  clearMode = mode;
  if (mode == CameraClear::SolidColor) {
    clearPending_ = true;
  }
}

void Camera::OnFrame() {
  RenderTexture* target = targetTexture.get();
  if (target == nullptr) {
    return;
  }
  if (clearPending_ || clearMode == CameraClear::SolidColor) {
    target->Clear();
    clearPending_ = false;
  }
  trails_.clear();
  world().FindAll(trails_);
  for (const TrailRenderer* trail : trails_) {
    if (trail->IsLive() && Renders(trail->gameObject().layer())) {
      PaintTrail(*trail, *target);
    }
  }
}

void Camera::PaintTrail(const TrailRenderer& trail, RenderTexture& target) const {
  const auto& points = trail.points();
  if (points.empty() || orthographicSize <= 0) {
    return;
  }
  // The brush's half width as a share of the picture's height.
  const float radius = trail.width * 0.5F / (2.0F * orthographicSize);
  Vec3 last = WorldToViewport(points.front().position);
  target.Stroke(last.x, last.y, last.x, last.y, radius);
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec3 next = WorldToViewport(points[i].position);
    target.Stroke(last.x, last.y, next.x, next.y, radius);
    last = next;
  }
}

Camera* Camera::Main(const World& world) {
  std::vector<Camera*> cameras;
  world.FindAll(cameras);
  Camera* first = nullptr;
  for (Camera* c : cameras) {
    if (!c->IsLive() || c->targetTexture) {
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
