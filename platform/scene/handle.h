#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace platform {

class World;
class GameObject;

// Names a scene object by slot and generation, so a reference to a destroyed object is detected
// instead of followed.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  [[nodiscard]] bool IsNull() const { return generation == 0; }
  // Both halves in one comparison of eight bytes: the hook compares the handles of its whole catch
  // every frame.
  friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  }
};

// Which object each slot of a world holds now, as far as a handle needs to know: inline, because
// the game follows its references (the catch on the hook, the labels, the manager) dozens of times
// a frame. A destroyed object's slot reads as empty from the moment its destroy begins.
class ObjectSlots {
 public:
  [[nodiscard]] GameObject* Find(ObjectHandle handle) const {
    if (handle.index >= count_) {
      return nullptr;
    }
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }

 private:
  friend class World;
  struct Slot {
    GameObject* object = nullptr;  // null: empty, or being destroyed
    uint32_t generation = 0;
  };
  void AddSlot() {
    slots_.emplace_back();
    count_ = static_cast<uint32_t>(slots_.size());
  }
  void Clear() {
    slots_.clear();
    count_ = 0;
  }
  std::vector<Slot> slots_;
  // slots_.size(), kept beside it: a look-up compares the index with one number rather than work
  // the size out of the vector's ends.
  uint32_t count_ = 0;
};

// No slot at all: what a reference without a world follows, so that it need not ask for null.
inline const ObjectSlots kNoObjectSlots;

// The slots of `world` (kNoObjectSlots for none).
const ObjectSlots* SlotsOf(const World* world);

// A reference to a scene object (T = GameObject) or to one of its components. It reads as null once
// the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(World* world, ObjectHandle handle, T* target) : slots_(SlotsOf(world)), handle_(handle), target_(target) {}

  [[nodiscard]] T* get() const { return slots_->Find(handle_) != nullptr ? target_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] ObjectHandle handle() const { return handle_; }
  void Reset() { *this = Ref(); }

 private:
  const ObjectSlots* slots_ = &kNoObjectSlots;
  ObjectHandle handle_;
  T* target_ = nullptr;
};

}  // namespace platform
