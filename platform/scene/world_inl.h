#pragma once

// Template and inline members of World; included at the end of world.h.

#include <cstdio>
#include <cstdlib>

#include "platform/scene/type_registry.h"

namespace platform {

// Inline: every checked reference goes through it, many times a frame.
inline GameObject* World::Resolve(ObjectHandle handle) const {
  if (handle.generation == 0 || handle.index >= slots_.size()) {
    return nullptr;
  }
  const Slot& s = slots_[handle.index];
  if (s.generation != handle.generation || !s.object || s.object->destroyed_) {
    return nullptr;
  }
  return s.object.get();
}

template <class S>
S& World::Require() const {
  S* s = Service<S>();
  if (s == nullptr) {
    std::fprintf(stderr, "hookcaster: a required engine service is missing: %s\n", typeid(S).name());
    std::abort();
  }
  return *s;
}

template <class T>
T* World::AddComponent(GameObject& object) {
  const TypeInfo* type = registry_.Find(std::type_index(typeid(T)));
  if (type == nullptr) {
    std::fprintf(stderr, "hookcaster: component type not registered: %s\n", typeid(T).name());
    std::abort();
  }
  return static_cast<T*>(AddComponent(object, *type));
}

template <class T>
T* World::FindSingle() const {
  const TypeInfo* type = registry_.Find(std::type_index(typeid(T)));
  return type == nullptr ? nullptr : static_cast<T*>(FindSingle(*type));
}

template <class T>
void World::FindAll(std::vector<T*>& out) const {
  for (GameObject* root : roots_) {
    root->GetComponentsInChildren(out, true);
  }
}

}  // namespace platform
