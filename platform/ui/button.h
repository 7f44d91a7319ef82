#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/handle.h"

namespace platform {

struct OpInfo;
struct TypeInfo;

// One "Type.Op" call on the component of Type found on a target object, made when a button is
// pressed.
struct ButtonBinding {
  Ref<GameObject> target;
  std::string call;  // "GameManager.StartGame"
  std::vector<Value> args;
};

template <>
struct FieldTraits<ButtonBinding> {
  static Value ToValue(const ButtonBinding& b);
  static bool FromValue(const Value& v, ButtonBinding& out, FieldContext& ctx);
};

// A pressable control. When it is interactable, a press runs its bindings in order.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;

  void OnPointerPress() override;
  // Runs the bindings as a press would, without the interactable check.
  void RunBindings();
};

}  // namespace platform
