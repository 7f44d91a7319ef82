#pragma once

#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/scene/world.h"

namespace app {

// How the driver reaches into the running scene: object paths in the driver's syntax, the scene's
// single component of a type, and members of components, including the `Transform` and
// `GameObject` members that every object has.
//
// Paths: "Canvas/Main/gofish" from the scene root; "@Type.field", the object that a reference field
// of the single Type points at; "#Type", the object carrying the single Type; the last two may go on
// with child names ("#GGL_Manager/BG").
class SceneProbe {
 public:
  explicit SceneProbe(platform::World& world) : world_(world) {}

  [[nodiscard]] platform::GameObject* Resolve(std::string_view path, std::string& error) const;
  // The single component of the named type, active or not; none or several is an error naming it.
  [[nodiscard]] platform::Component* Single(std::string_view typeName, std::string& error) const;

  // "Type.member" on the object. Transform and GameObject are members of every object.
  bool Get(platform::GameObject& object, std::string_view member, platform::Value& out, std::string& error) const;
  bool Set(platform::GameObject& object, std::string_view member, const platform::Value& value,
           std::string& error) const;
  // "Type.member" on the scene's single component of Type.
  bool GetSingle(std::string_view member, platform::Value& out, std::string& error) const;
  bool SetSingle(std::string_view member, const platform::Value& value, std::string& error) const;

  // A field context whose references take driver paths.
  [[nodiscard]] platform::FieldContext Context() const;

  static bool SplitMember(std::string_view member, std::string_view& type, std::string_view& name, std::string& error);

 private:
  bool GetTransform(platform::GameObject& o, std::string_view name, platform::Value& out, std::string& error) const;
  bool SetTransform(platform::GameObject& o, std::string_view name, const platform::Value& value,
                    std::string& error) const;
  bool GetObjectMember(platform::GameObject& o, std::string_view name, platform::Value& out, std::string& error) const;
  bool SetObjectMember(platform::GameObject& o, std::string_view name, const platform::Value& value,
                       std::string& error) const;
  bool GetField(platform::Component& c, std::string_view name, platform::Value& out, std::string& error) const;
  bool SetField(platform::Component& c, std::string_view name, const platform::Value& value, std::string& error) const;

  platform::World& world_;
};

}  // namespace app
