/*
 * Tells the Physics2D a collider has joined about its changes and its end. Physics2D::Add sets
 * physics_ and Remove clears it; while it is null the setters only store their values, which are
 * read when the collider joins.
 */
#include "platform/physics2d/collider2d.h"

#include <string>

#include "platform/core/log.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace platform {

Collider2D::~Collider2D() {
  // The world tears down its objects without hooks; leave the physics list all the same.
  if (physics_ != nullptr) {
    physics_->Remove(*this);
  }
}

void Collider2D::SetSize(Vec2 size) {
  size_ = size;
  if (physics_ != nullptr) {
    physics_->ShapeChanged(*this);
  }
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  if (physics_ != nullptr) {
    physics_->ShapeChanged(*this);
  }
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) {
    // Setting the same value again must not cost a rebuild of the whole list.
    return;
  }
  isTrigger_ = trigger;
  // The triggers are listed with the colliders.
  if (physics_ != nullptr) {
    physics_->TriggerChanged();
  }
}

void Collider2D::OnCreate() {
  if (auto* physics = world().Service<Physics2D>()) {
    physics->Add(*this);
  } else {
    // physics_ stays null here; a Physics2D made later adds the collider from its constructor.
    world().log().EngineError("collider on '" + gameObject().Path() +
                              "': this world has no Physics2D; it reports no contacts");
  }
}

void Collider2D::OnEnable() {
  if (physics_ != nullptr) {
    physics_->LiveChanged(*this);
  }
}

void Collider2D::OnDisable() {
  if (physics_ != nullptr) {
    physics_->LiveChanged(*this);
    physics_->ForgetContacts(*this);
  }
}

void Collider2D::OnDestroy() {
  if (physics_ != nullptr) {
    // Remove clears physics_, so the destructor does not remove the collider a second time.
    physics_->Remove(*this);
  }
}

}  // namespace platform
