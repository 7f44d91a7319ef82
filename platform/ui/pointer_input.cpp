#include "platform/ui/pointer_input.h"

#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace platform {

PointerInput::PointerInput(World& world) : world_(world) {
  world.SetService<PointerInput>(this);
  world.AddSystem(SystemPhase::Input, this);
}

PointerInput::~PointerInput() {
  if (world_.Service<PointerInput>() == this) {
    world_.SetService<PointerInput>(nullptr);
  }
}

void PointerInput::QueuePointer(bool down, float x, float y) {
  pointerQueue_.push_back({down, false, x, y});
}

void PointerInput::QueuePointerUp() {
  // The release happens where the pointer last went, which may be a move still waiting in the queue.
  const float x = pointerQueue_.empty() ? pointer_.x : pointerQueue_.back().x;
  const float y = pointerQueue_.empty() ? pointer_.y : pointerQueue_.back().y;
  pointerQueue_.push_back({false, true, x, y});
}

void PointerInput::Step(World& world) {
  pointer_.pressedThisFrame = false;
  pointer_.releasedThisFrame = false;
  // On most frames the finger did nothing new, and the step is over here.
  if (!pointerQueue_.empty()) {
    DeliverQueued(world);
  }
}

void PointerInput::DeliverQueued(World& world) {
  // Delivered from a list of their own, whose memory then takes the next frame's events.
  delivering_.clear();
  delivering_.swap(pointerQueue_);
  for (const QueuedPointer& e : delivering_) {
    pointer_.x = e.x;
    pointer_.y = e.y;
    if (e.up) {
      if (pointer_.held) {
        pointer_.held = false;
        pointer_.releasedThisFrame = true;
        GameObject* target = RaycastTopmost(world.ScreenToCanvas(e.x, e.y));
        GameObject* pressed = world.Resolve(pressTarget_);
        if (target != nullptr && target == pressed) {
          DeliverPress(target);
        }
        pressTarget_ = {};
      }
    } else if (e.down) {
      if (!pointer_.held) {
        pointer_.held = true;
        pointer_.pressedThisFrame = true;
        // A new press forgets the last one's target: a press that lands on nothing reads as null.
        lastPress_ = {};
        GameObject* target = RaycastTopmost(world.ScreenToCanvas(e.x, e.y));
        pressTarget_ = target != nullptr ? target->handle() : ObjectHandle{};
        if (target != nullptr) {
          DeliverDown(*target);
        }
      }
    }
    GameObject* under = RaycastTopmost(world.ScreenToCanvas(e.x, e.y));
    const ObjectHandle underHandle = under != nullptr ? under->handle() : ObjectHandle{};
    if (!(underHandle == hovered_)) {
      hovered_ = underHandle;
      if (under != nullptr) {
        // NOLINTNEXTLINE(modernize-loop-convert): a handler may add components; walk by index.
        for (size_t i = 0; i < under->components().size(); ++i) {
          Component& c = *under->components()[i];
          if (c.IsLive()) {
            c.OnPointerEnter();
          }
        }
      }
    }
  }
}

void PointerInput::DeliverDown(GameObject& target) {
  // NOLINTNEXTLINE(modernize-loop-convert): a handler may add components; walk by index.
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    if (c.IsLive()) {
      c.OnPointerDown();
    }
  }
}

void PointerInput::DeliverPress(GameObject* target) {
  for (GameObject* o = target; o != nullptr; o = o->parent()) {
    bool handled = false;
    for (const auto& c : o->components()) {
      if (c->type().handlesPress && c->IsLive()) {
        handled = true;
      }
    }
    if (handled) {
      lastPress_ = o->handle();
      // NOLINTNEXTLINE(modernize-loop-convert): a handler may add components; walk by index.
      for (size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (c.type().handlesPress && c.IsLive()) {
          c.OnPointerPress();
        }
      }
      return;
    }
  }
  lastPress_ = target->handle();
}

namespace {
// Topmost first, the reverse of draw order: a later sibling and a child draw over earlier ones, so
// the last root and the last child are searched first, and an object only after its children. The
// first target found is then the one drawn on top, and the objects under it are never looked at.
// A branch with nothing in it that takes the pointer (the fish layer, a hidden panel) is passed over
// whole. Asked before the visit: most of the branches on the way are passed over.
bool MayTakePointer(const GameObject& o) {
  return o.pointerTargets() != 0 && o.activeInHierarchy();
}

// Whether `o`'s own graphic takes the pointer at `p`. A few objects have theirs switched off or
// hidden: they are passed over without looking for their rectangle.
[[gnu::always_inline]] inline bool OwnTargetTakes(const GameObject& o, Vec2 p) {
  // A plain loop: the library's search is unrolled for long lists, and a target has two or three
  // components.
  for (const auto& c : o.components()) {
    if (c->TakesPointer() && c->IsLive()) {
      const auto* rect = o.GetComponent<RectTransform>();
      return rect != nullptr && rect->ContainsWorldPoint(p);
    }
  }
  return false;
}

// `o` may take the pointer.
GameObject* RaycastVisit(GameObject* o, Vec2 p) {
  const auto& children = o->children();
  uint32_t childTargets = 0;
  // NOLINTNEXTLINE(modernize-loop-convert): last to first; clang-tidy cannot read this library's views
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    GameObject& c = **child;
    childTargets += c.pointerTargets();
    if (!MayTakePointer(c)) {
      continue;
    }
    // Most targets have no children (the marks on the scratch card's cells): they are tested here,
    // not visited.
    GameObject* hit = c.children().empty() ? (OwnTargetTakes(c, p) ? &c : nullptr) : RaycastVisit(&c, p);
    if (hit != nullptr) {
      return hit;
    }
  }
  // On the way to a target, most objects have no graphic of their own that takes the pointer: all
  // of their count is their children's, and their components are not looked at.
  if (o->pointerTargets() != childTargets && OwnTargetTakes(*o, p)) {
    return o;
  }
  return nullptr;
}
}  // namespace

GameObject* PointerInput::RaycastTopmost(Vec2 canvasPoint) const {
  const auto& roots = world_.roots();
  // NOLINTNEXTLINE(modernize-loop-convert): last to first, as above
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    if (!MayTakePointer(**root)) {
      continue;
    }
    if (GameObject* hit = RaycastVisit(*root, canvasPoint)) {
      return hit;
    }
  }
  return nullptr;
}

}  // namespace platform
