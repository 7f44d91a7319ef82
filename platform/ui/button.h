#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"

namespace platform {

struct OpInfo;
struct TypeInfo;

// What a button press does to a target object: calls "Type.Op" on the target's component of Type,
// or shows or hides the target itself (a panel's close button needs no code for that).
struct ButtonBinding {
  Ref<GameObject> target;
  std::string call;  // "GameManager.StartGame"; empty for a show or hide
  std::vector<Value> args;
  std::optional<bool> setActive = std::nullopt;  // set for a show (true) or hide (false) of the target
};

template <>
struct FieldTraits<ButtonBinding> {
  static Value ToValue(const ButtonBinding& b);
  static bool FromValue(const Value& v, ButtonBinding& out, FieldContext& ctx);
};

// A pressable control. When it is interactable, a press runs its bindings in order, then the
// listeners that code attached.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;

  void OnPointerPress() override;
  // Runs the bindings and listeners as a press would, without the interactable check.
  void RunBindings();
  // A handler run on every press after the scene's bindings, for a component that wires its own
  // buttons when it is created.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
