#pragma once

namespace platform {

class TypeRegistry;

// Registers AudioSource with its scene fields and operations.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace platform
