#pragma once

#include <cstdint>

namespace platform {

class World;
class GameObject;

// Names a scene object by slot and generation, so a reference to a destroyed object is detected
// instead of followed.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  [[nodiscard]] bool IsNull() const { return generation == 0; }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

GameObject* ResolveHandle(const World* world, ObjectHandle handle);

// A reference to a scene object (T = GameObject) or to one of its components. It reads as null once
// the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(World* world, ObjectHandle handle, T* target) : world_(world), handle_(handle), target_(target) {}

  [[nodiscard]] T* get() const { return ResolveHandle(world_, handle_) != nullptr ? target_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] ObjectHandle handle() const { return handle_; }
  void Reset() { *this = Ref(); }

 private:
  World* world_ = nullptr;
  ObjectHandle handle_;
  T* target_ = nullptr;
};

}  // namespace platform
