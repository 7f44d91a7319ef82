/*
 * Forwards each setting, kill or query to the TweenSystem under the tween's handle. A default-made
 * Tween has no system: its setters and Kill do nothing, and IsActive is false. Setters return the
 * same object, so they chain either way.
 */
#include "platform/tween/tween.h"

#include <utility>

#include "platform/tween/tween_system.h"

namespace platform {

Tween& Tween::SetEase(Ease ease) {
  if (system_ != nullptr) {
    system_->SetEase(handle_, ease);
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (system_ != nullptr) {
    system_->SetLoops(handle_, loops, type);
  }
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback action) {
  if (system_ != nullptr) {
    system_->SetOnUpdate(handle_, std::move(action));
  }
  return *this;
}

Tween& Tween::OnComplete(TweenCallback action) {
  if (system_ != nullptr) {
    system_->SetOnComplete(handle_, std::move(action));
  }
  return *this;
}

void Tween::Kill() {
  if (system_ != nullptr) {
    system_->Kill(handle_);
  }
}

bool Tween::IsActive() const {
  return system_ != nullptr && system_->IsActive(handle_);
}

}  // namespace platform
