#pragma once

namespace platform {

class TypeRegistry;

// Registers BoxCollider2D and CapsuleCollider2D with their scene fields.
void RegisterPhysics2DTypes(TypeRegistry& registry);

}  // namespace platform
