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

Camera::PaintState Camera::StateOf(const RenderTexture& target) const {
  return {&target,          target.edits(),   target.width, target.height, gameObject().position(),
          orthographicSize, EffectiveAspect()};
}

uint64_t Camera::PaintedUpTo(const TrailRenderer& trail) const {
  for (const PaintedTrail& p : paintedTrails_) {
    if (p.trail == trail.serial()) {
      return p.width == trail.width ? p.upTo : 0;
    }
  }
  return 0;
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
  // A cleared, resized or otherwise touched picture, or a moved or resized view, gets every trail
  // painted whole again.
  if (!(StateOf(*target) == painted_)) {
    paintedTrails_.clear();
  }
  nextPaintedTrails_.clear();
  // Painting is a union, so the order trails are found in does not matter, only which there are.
  if (!trailsFound_ || trailsFoundAt_ != world().componentSetVersion()) {
    trails_.clear();
    world().FindAll(trails_);
    trailsFoundAt_ = world().componentSetVersion();
    trailsFound_ = true;
  }
  for (const TrailRenderer* trail : trails_) {
    if (trail->IsLive() && Renders(trail->gameObject().layer())) {
      const uint64_t after = PaintedUpTo(*trail);
      PaintTrail(*trail, *target, after);
      const auto& points = trail->points();
      nextPaintedTrails_.push_back({trail->serial(), points.empty() ? after : points.back().serial, trail->width});
    }
  }
  paintedTrails_.swap(nextPaintedTrails_);
  painted_ = StateOf(*target);
}

void Camera::PaintTrail(const TrailRenderer& trail, RenderTexture& target, uint64_t after) const {
  const auto& points = trail.points();
  if (points.empty() || orthographicSize <= 0) {
    return;
  }
  // The brush's half width as a share of the picture's height.
  const float radius = trail.width * 0.5F / (2.0F * orthographicSize);
  // Points leave only from the front and arrive only at the back, so the ones painted before are a
  // leading run; each segment painted then, and the round end of the first point, is still there.
  size_t first = 0;
  while (first < points.size() && points[first].serial <= after) {
    ++first;
  }
  if (first == points.size()) {
    return;
  }
  Vec3 last = WorldToViewport(points[first == 0 ? 0 : first - 1].position);
  if (first == 0) {
    target.Stroke(last.x, last.y, last.x, last.y, radius);
    first = 1;
  }
  for (size_t i = first; i < points.size(); ++i) {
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
