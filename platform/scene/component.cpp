#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

void Component::OnFrame() {}

void Component::SetTakesPointer(bool takes) {
  if (takesPointer_ == takes) {
    return;
  }
  takesPointer_ = takes;
  // Before it is added, the world counts it then; once destroyed, its object is off the scene.
  if (object_ != nullptr && !destroyed_) {
    object_->CountPointerTargets(takes ? 1 : -1);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  UpdateFrameReady();
  world_->OnComponentEnabledChanged(*this);
}

void Component::Invoke(std::string_view op, float delaySeconds) {
  world_->Invoke(*this, op, delaySeconds);
}

const ObjectSlots* SlotsOf(const World* world) {
  return world == nullptr ? &kNoObjectSlots : &world->slots();
}

}  // namespace platform
