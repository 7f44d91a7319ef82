#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

// Registers the drift bottle's component types: their scene fields and their operations.
void RegisterBottlesTypes(platform::TypeRegistry& registry);

}  // namespace game
