#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/block_pool.h"
#include "platform/core/type_number.h"
#include "platform/scene/handle.h"

namespace platform {

class Collider2D;
class Component;
class GameObject;
class World;
struct TypeInfo;

// A small number for each class that components are asked to be (GetComponent<T>, FindAll<T>).
template <class T>
size_t ComponentKind() {
  return TypeNumber<Component, T>();
}
// How many of those classes a type keeps its answers for (TypeInfo::kinds); later ones are asked anew.
inline constexpr size_t kKnownKinds = 64;

// Base of everything that sits on a scene object. The world calls the lifecycle hooks in this
// order: OnCreate (when the object is first active), OnEnable, OnStart (before the component's
// first frame), OnFrame (every frame), OnDisable, OnDestroy. OnTriggerEnter, OnPointerEnter,
// OnPointerDown and OnPointerPress come from the physics and UI phases; OnPause and OnQuit from the application.
class Component : public PooledAllocation {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // Out of line: inline, the frame loop would test every call against this empty one first, and no
  // component on the frame list keeps it (TypeInfo::hasFrame).
  virtual void OnFrame();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnPointerEnter() {}
  // The pointer went down on this object (the press itself is delivered when it comes up over it).
  virtual void OnPointerDown() {}
  virtual void OnPointerPress() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  // Whether a pointer over this component's object lands on it (a drawn graphic marked so).
  [[nodiscard]] bool TakesPointer() const { return takesPointer_; }

  // This component as a T, or null. Every component of a type is of the same class, so the answer is
  // worked out once per type (a dynamic_cast) and kept with it: objects are asked for their
  // components hundreds of times a frame.
  template <class T>
  [[nodiscard]] T* As() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
      return this;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      const size_t kind = ComponentKind<std::remove_cv_t<T>>();
      if (kinds_ == nullptr || kind >= kKnownKinds) {
        return dynamic_cast<T*>(this);
      }
      int8_t& known = kinds_[kind];
      if (known == 0) {
        known = dynamic_cast<T*>(this) != nullptr ? 1 : -1;
      }
      return known > 0 ? static_cast<T*>(this) : nullptr;
    } else {
      return dynamic_cast<T*>(this);
    }
  }

  [[nodiscard]] GameObject& gameObject() const { return *object_; }
  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] const TypeInfo& type() const { return *type_; }
  // The component's place in the world's creation order: never shared, never reused.
  [[nodiscard]] uint64_t serial() const { return serial_; }

  // A disabled component gets no frame calls and no events; its object stays as it is.
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not destroyed. (Defined in
  // game_object.h, where the object is complete.)
  [[nodiscard]] inline bool IsLive() const;

  // Runs the registered operation `op` of this component after `delaySeconds` of game time.
  void Invoke(std::string_view op, float delaySeconds);

 protected:
  Component() = default;
  // Counted on the object and on each of its ancestors, so that the pointer passes over whole
  // branches of the scene with nothing in them that could take it (the sea of fish).
  void SetTakesPointer(bool takes);

 private:
  friend class World;
  World* world_ = nullptr;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  int8_t* kinds_ = nullptr;  // type_->kinds, here so that As is inline where TypeInfo is not known
  uint64_t serial_ = 0;      // creation order
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool hasFrame_ = false;
  bool takesPointer_ = false;
  bool scheduled_ = false;  // has had a routine or a timed invocation (World::NoteScheduled)
  // Started, enabled, not destroyed and on an object active in the hierarchy: what the frame loop
  // asks of every component on its list every frame, in one flag. Kept up as any of the four
  // changes (the world sets the object's activity). Defined in game_object.h.
  bool frameReady_ = false;
  inline void UpdateFrameReady();
};

}  // namespace platform
