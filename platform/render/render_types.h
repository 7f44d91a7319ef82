#pragma once

namespace platform {

class TypeRegistry;

// Registers Camera, LineRenderer, ParticleSystem and TrailRenderer with their scene fields.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace platform
