#pragma once

// Template and inline members of World; included at the end of world.h.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/type_registry.h"

namespace platform {

// Inline: every checked reference goes through it, many times a frame.
inline GameObject* World::Resolve(ObjectHandle handle) const {
  return live_.Find(handle);
}

// Inline wherever it is used, the failure out of line: the game reads the store through it a dozen
// times a frame.
template <class S>
[[gnu::always_inline]] inline S& World::Require() const {
  S* s = Service<S>();
  if (s == nullptr) [[unlikely]] {
    MissingService(typeid(S).name());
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
  const size_t kind = ComponentKind<T>();
  bool any = false;
  for (size_t k = 0; k < typeLists_.size(); ++k) {
    const std::vector<Filed>& list = typeLists_[k];
    // The type keeps whether its class is a T once one of its components was asked (Component::As).
    int8_t isT = kind < kKnownKinds ? typeListTypes_[k]->kinds[kind] : 0;
    if (isT == 0) {
      // Every component of a type is of the same class, so any one still there answers for all.
      const auto there = std::find_if(list.begin(), list.end(), [this](const Filed& f) { return InScene(f.object); });
      if (there == list.end()) {
        continue;
      }
      isT = there->component->template As<T>() != nullptr ? 1 : -1;
    }
    if (isT > 0) {
      if (!any) {
        NewWalk();
        any = true;
      }
      MarkHolders(list);
    }
  }
  if (!any) {
    return;
  }
  for (const GameObject* root : roots_) {
    if (Marked(*root)) {
      CollectMarked(*root, out);
    }
  }
}

template <class T>
void World::CollectMarked(const GameObject& o, std::vector<T*>& out) const {
  for (const auto& c : o.components_) {
    if (auto* t = c->template As<T>()) {
      out.push_back(t);
    }
  }
  for (const GameObject* child : o.children_) {
    if (Marked(*child)) {
      CollectMarked(*child, out);
    }
  }
}

}  // namespace platform
