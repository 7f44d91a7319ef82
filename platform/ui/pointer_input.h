#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"

namespace platform {

class GameObject;

// The primary pointer as the frame sees it, in screen pixels with the origin bottom-left.
struct PointerState {
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  float x = 0;
  float y = 0;
};

// The primary pointer and the canvas's answer to it, in the input phase at the start of every frame.
// The constructor makes it the world's `PointerInput` service and input system.
//
// The front end queues what the finger did since the last frame; the frame then plays the queue in
// order. Every event moves the pointer; a down starts a press on the topmost raycast target under
// it (whose live components hear OnPointerDown at once), and an up over the same object delivers the press to the
// nearest object, from there upwards, with a live component that handles presses. Whenever the object under the pointer
// changes, the new one's live components hear OnPointerEnter.
//
// Re-entrancy: press and enter handlers run inside the input phase and may show, hide or destroy
// objects; the next queued event raycasts the scene as they left it.
class PointerInput : public WorldSystem {
 public:
  explicit PointerInput(World& world);
  ~PointerInput() override;
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // The front end feeds the pointer; it is sampled at the start of the next frame.
  void QueuePointer(bool down, float x, float y);
  void QueuePointerUp();
  [[nodiscard]] const PointerState& pointer() const { return pointer_; }

  // The topmost object under a canvas point that takes pointer input, or null.
  [[nodiscard]] GameObject* RaycastTopmost(Vec2 canvasPoint) const;
  // The object that took the last press, for the driver's `press`.
  [[nodiscard]] GameObject* lastPressTarget() const { return world_.Resolve(lastPress_); }
  [[nodiscard]] GameObject* hovered() const { return world_.Resolve(hovered_); }

  void Step(World& world) override;

 private:
  struct QueuedPointer {
    bool down;
    bool up;
    float x;
    float y;
  };

  // Out of line, so that a frame without events costs Step no stack frame.
  [[gnu::noinline]] void DeliverQueued(World& world);
  void DeliverDown(GameObject& target);
  void DeliverPress(GameObject* target);

  World& world_;
  std::vector<QueuedPointer> pointerQueue_;
  std::vector<QueuedPointer> delivering_;  // the events of the step under way
  PointerState pointer_;
  ObjectHandle pressTarget_;
  ObjectHandle lastPress_;
  ObjectHandle hovered_;
};

}  // namespace platform
