#pragma once

namespace platform {

class TypeRegistry;

// Registers the engine's own component types (rectangles, images, texts, buttons, ...).
void RegisterPlatformTypes(TypeRegistry& registry);

}  // namespace platform
