#include "platform/physics2d/physics2d_types.h"

#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/scene/type_builder.h"

namespace platform {

// `enabled` is a property so that a scene can start a collider switched off (the hook's) and a
// scenario can read whether it is on.
void RegisterPhysics2DTypes(TypeRegistry& registry) {
  Register<BoxCollider2D>(registry, "BoxCollider2D")
      .Field("size", &BoxCollider2D::size)
      .Field("offset", &BoxCollider2D::offset)
      .Field("isTrigger", &BoxCollider2D::isTrigger)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
  Register<CapsuleCollider2D>(registry, "CapsuleCollider2D")
      .Field("size", &CapsuleCollider2D::size)
      .Field("offset", &CapsuleCollider2D::offset)
      .Field("isTrigger", &CapsuleCollider2D::isTrigger)
      .Field("direction", &CapsuleCollider2D::direction)
      .Property("enabled", &Component::enabled, &Component::SetEnabled);
}

}  // namespace platform
