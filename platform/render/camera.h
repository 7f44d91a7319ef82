#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {

class RenderTexture;
class TrailRenderer;
class World;

// What a camera does with its target before drawing.
enum class CameraClear {
  SolidColor = 0,  // fill with the background colour
  Depth = 1,       // keep the colours, draw over them
  Nothing = 2,     // keep everything: what was drawn stays (a mask that collects brush strokes)
};

// An orthographic view of the canvas plane, centred on its object's world position (rotation and
// scale of the object are not applied). The window draws the main camera's layers on the screen.
// A camera with a target texture paints into that instead, every frame: the trails on its layers
// (a brush), over what earlier frames left unless its clear mode wipes the target first.
class Camera : public Component {
 public:
  // Half the visible height in world units; 960 shows the whole 1920-unit canvas.
  float orthographicSize = 960;
  // Visible width over height; 0 follows the screen.
  float aspect = 0;
  // Bit n set: objects on layer n are drawn. -1 draws every layer.
  int cullingMask = -1;
  CameraClear clearMode = CameraClear::SolidColor;
  // Where the camera paints; none paints the screen.
  Ref<RenderTexture> targetTexture;
  Color backgroundColor{0, 0, 0, 1};
  int depth = 0;
  // The world's main camera is the live one marked here, else the first live camera that paints
  // the screen.
  bool main = false;

  // A change of clear mode. Clearing takes effect at the camera's next paint even when the mode
  // has moved on by then: one frame of clearing wipes the target once.
  void SetClearMode(CameraClear mode);
  [[nodiscard]] CameraClear GetClearMode() const { return clearMode; }
  void OnFrame() override;

  [[nodiscard]] bool Renders(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1U) != 0;
  }
  [[nodiscard]] float EffectiveAspect() const;
  // A viewport point ((0, 0) bottom-left, (1, 1) top-right, z = distance in front of the camera) in
  // world units.
  [[nodiscard]] Vec3 ViewportToWorld(Vec3 viewport) const;
  [[nodiscard]] Vec3 WorldToViewport(Vec3 point) const;
  // A screen pixel (origin bottom-left) in world units, at the camera's own depth.
  [[nodiscard]] Vec3 ScreenToWorld(float x, float y) const;

  [[nodiscard]] static Camera* Main(const World& world);

 private:
  // Where and how the last paint went. While it holds and the target's edit count shows that nothing
  // else touched the picture since, the strokes painted then are still there as painted: painting is
  // a union of strokes, so only the segments that trails added since need painting.
  struct PaintState {
    const RenderTexture* target = nullptr;
    uint64_t edits = 0;
    int width = 0;
    int height = 0;
    Vec3 centre;
    float size = 0;
    float aspect = 0;
    friend bool operator==(const PaintState&, const PaintState&) = default;
  };
  // How far one trail (by component serial) has been painted, and at what brush width.
  struct PaintedTrail {
    uint64_t trail;
    uint64_t upTo;
    float width;
  };

  [[nodiscard]] PaintState StateOf(const RenderTexture& target) const;
  // Paints the segments of `trail` that end at points numbered above `after` (0: the whole trail).
  void PaintTrail(const TrailRenderer& trail, RenderTexture& target, uint64_t after) const;
  [[nodiscard]] uint64_t PaintedUpTo(const TrailRenderer& trail) const;

  bool clearPending_ = true;
  std::vector<TrailRenderer*> trails_;  // the world's trails, found again when its components change
  uint64_t trailsFoundAt_ = 0;
  bool trailsFound_ = false;
  PaintState painted_;
  std::vector<PaintedTrail> paintedTrails_;
  std::vector<PaintedTrail> nextPaintedTrails_;
};

}  // namespace platform
