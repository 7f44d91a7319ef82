#pragma once

namespace platform {

class TypeRegistry;

// Registers the engine's own component types (rectangles, images, texts, buttons, ...).
void RegisterPlatformTypes(TypeRegistry& registry);

// Registers every component type the engine offers a scene: the UI types above, 2D triggers, render
// data and audio. The one call a world that runs the game needs before the game's own types.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace platform
