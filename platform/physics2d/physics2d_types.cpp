#include "platform/physics2d/physics2d_types.h"

#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/scene/type_builder.h"

namespace platform {

// `enabled` is a property so that a scene can start a collider switched off (the hook's) and a
// scenario can read whether it is on; the shape's are properties so that the physics hears of a change.
void RegisterPhysics2DTypes(TypeRegistry& registry) {
  Register<BoxCollider2D>(registry, "BoxCollider2D")
      .Property("size", &Collider2D::size, &Collider2D::SetSize)
      .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
      .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
  Register<CapsuleCollider2D>(registry, "CapsuleCollider2D")
      .Property("size", &Collider2D::size, &Collider2D::SetSize)
      .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
      .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Field("direction", &CapsuleCollider2D::direction)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
}

}  // namespace platform
