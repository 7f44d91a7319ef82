#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/value.h"
#include "platform/scene/component.h"

namespace platform {

class Component;
class GameObject;
class World;

// What a field setter needs besides the value: how to turn an object path into an object.
struct FieldContext {
  World* world = nullptr;
  // Resolves a path as the caller understands it (scene root, template root, driver syntax).
  std::function<GameObject*(std::string_view path)> resolve;
  // Set by a setter that refuses the value, saying why.
  std::string error;
};

struct FieldInfo {
  std::string name;
  // A property runs code when set (a getter reading the store, a setter writing it); a plain field
  // is data, which scene files may set.
  bool property = false;
  // A reference the component cannot do without: a scene or template that leaves it null fails to
  // load, naming the object and the field, instead of a game that silently never works.
  bool required = false;
  std::function<Value(const Component&)> get;
  std::function<bool(Component&, const Value&, FieldContext&)> set;  // null when read-only
  // `set` with its value decoded beforehand: a template sets the same values on every instance.
  using BoundSet = std::function<void(Component&)>;
  // Decodes a value for `set` once; what it returns then does exactly what `set` would with that
  // value. Null where the value is not decoded alone (a reference, resolved against the objects of
  // the tree being built) or is refused: `set` then does the work every time and says why.
  std::function<BoundSet(const Value&)> bind;
};

struct OpInfo {
  std::string name;
  size_t arity = 0;
  // Returns the operation's result (null for none); on bad arguments sets `error`.
  std::function<Value(Component&, const std::vector<Value>&, FieldContext&)> call;
};

struct TypeInfo {
  std::string name;
  // Where the type stands in its registry's list (TypeRegistry::types), counted from 0: the world
  // keeps what it files by type in a plain vector under this number.
  uint32_t index = 0;
  std::type_index cppType = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  // Whether the type has an every-frame hook; types without one stay off the frame list.
  bool hasFrame = true;
  // Whether the type takes pointer presses; a press goes to the nearest object that has one.
  bool handlesPress = false;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, OpInfo, std::less<>> ops;
  // Whether the type's class is the class of each component kind (see Component::As): 0 not known
  // yet, 1 yes, -1 no. Filled as the world asks; used from the world's thread only.
  mutable std::array<int8_t, kKnownKinds> kinds{};

  [[nodiscard]] const FieldInfo* FindField(std::string_view n) const {
    auto it = fields.find(n);
    return it == fields.end() ? nullptr : &it->second;
  }
  [[nodiscard]] const OpInfo* FindOp(std::string_view n) const {
    auto it = ops.find(n);
    return it == ops.end() ? nullptr : &it->second;
  }
};

// The one registry of component types. Scene loading, button bindings, timed invocation by name and
// the scenario driver all go through it. Filled once at start-up, read-only afterwards.
class TypeRegistry {
 public:
  TypeInfo& Add(std::string name, std::type_index cppType, std::function<std::unique_ptr<Component>()> create);
  [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* Find(std::type_index cppType) const;
  // A registered type opened for more fields and operations (TypeBuilder's Extend); null when the
  // type was never registered.
  [[nodiscard]] TypeInfo* FindToExtend(std::type_index cppType);
  [[nodiscard]] const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byCpp_;
};

}  // namespace platform
