/*
 * Turns the driver's text into scene objects and reads or writes their members as JSON values. A
 * member name is split into type and name, then sent to the Transform members, the GameObject
 * members or the registered fields of a component. Resolve and GetSingle build on each other: an
 * `@` path reads a reference field to find its object, and Context lends Resolve to field setters
 * so that they accept the same paths. Failures come back as false or null with a reason in
 * `error`. The probe keeps only a reference to the world, which must outlive it.
 */
#include "app/headless/scene_probe.h"

#include <algorithm>
#include <vector>

#include "platform/scene/field_traits.h"
#include "platform/scene/type_registry.h"

namespace app {

namespace {
// Moves the object to `index` among its siblings, using only "make last sibling": the object goes
// last, then every sibling that should follow it.
void MoveToSiblingIndex(platform::GameObject& o, int index) {
  platform::GameObject* parent = o.parent();
  std::vector<platform::GameObject*> siblings = parent != nullptr ? parent->children() : o.world().roots();
  // `siblings` is a copy, so the reordering below does not disturb the loop. With the object
  // itself removed, `index` counts positions among the others.
  std::erase(siblings, &o);
  o.SetAsLastSibling();
  // Moving D to index 1 in A B C D leaves `siblings` as A B C; B and then C go last, giving A D B
  // C. A negative index counts as 0, and one at or past the end runs no step, so the object stays
  // last.
  for (size_t i = static_cast<size_t>(std::max(index, 0)); i < siblings.size(); ++i) {
    siblings[i]->SetAsLastSibling();
  }
}
}  // namespace

// Splits at the last dot: "GuaGuaLe.Icon.size" gives type "GuaGuaLe.Icon" and name "size". Both
// results are views into `member`, so the text behind it must outlive them.
bool SceneProbe::SplitMember(std::string_view member, std::string_view& type, std::string_view& name,
                             std::string& error) {
  // Members never hold a dot; a type's name may ("GuaGuaLe.Icon").
  const size_t dot = member.rfind('.');
  // Refuses a text with no dot, with its only dot at the front, or with a dot at the end, so
  // neither half can come out empty.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) {
    error = "'" + std::string(member) + "' is not Type.member";
    return false;
  }
  type = member.substr(0, dot);
  name = member.substr(dot + 1);
  return true;
}

platform::Component* SceneProbe::Single(std::string_view typeName, std::string& error) const {
  const platform::TypeInfo* type = world_.registry().Find(typeName);
  if (type == nullptr) {
    error = "no component type '" + std::string(typeName) + "'";
    return nullptr;
  }
  int count = 0;
  // FindSingle returns null both for no component and for several; `count` tells the two apart for
  // the message.
  platform::Component* c = world_.FindSingle(*type, &count);
  if (c == nullptr) {
    error = count == 0 ? "no " + std::string(typeName) + " in the scene"
                       : std::to_string(count) + " components of type " + std::string(typeName) +
                             " in the scene, expected one";
  }
  return c;
}

// Works in two steps: find a base object from the start of the path, then walk down from it by the
// remaining child names. A plain path is looked up whole from the world and leaves nothing for the
// second step.
platform::GameObject* SceneProbe::Resolve(std::string_view path, std::string& error) const {
  platform::GameObject* base = nullptr;
  std::string_view rest;
  if (!path.empty() && (path.front() == '@' || path.front() == '#')) {
    const size_t slash = path.find('/');
    // The head starts after the marker, hence `slash - 1` as its length. In "#GGL_Manager/BG" the
    // slash is at 12, so the head is the 11 characters of "GGL_Manager" and the rest is "BG".
    const std::string_view head = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (path.front() == '#') {
      platform::Component* c = Single(head, error);
      if (c == nullptr) {
        return nullptr;
      }
      base = &c->gameObject();
    } else {
      platform::Value target;
      // The head of an `@` path must be a full Type.member, while a `#` path takes the type alone.
      if (!GetSingle(head, target, error)) {
        return nullptr;
      }
      if (!target.is_string()) {
        error = std::string(head) + (target.is_null() ? " is not set" : " is not a reference to an object");
        return nullptr;
      }
      // A reference field reads as a path text, which is looked up afresh here. An unset field, a
      // field of another kind and a path that no longer leads to an object each get their own
      // message.
      base = world_.Find(target.get<std::string>());
      if (base == nullptr) {
        error = std::string(head) + " points at '" + target.get<std::string>() + "', which is gone";
        return nullptr;
      }
    }
  } else {
    base = world_.Find(path);
    if (base == nullptr) {
      error = "no object at path '" + std::string(path) + "'";
      return nullptr;
    }
  }
  // A path such as "#Type/" has an empty rest and gives the base object itself.
  if (rest.empty()) {
    return base;
  }
  platform::GameObject* o = base->Find(rest);
  if (o == nullptr) {
    error = "no object '" + std::string(rest) + "' under '" + base->Path() + "'";
  }
  return o;
}

platform::FieldContext SceneProbe::Context() const {
  platform::FieldContext ctx;
  ctx.world = &world_;
  // The resolver captures `this`, so the context must not be used after the probe is gone. It
  // drops Resolve's message, and a setter that gets null has to report the failure in its own
  // words.
  ctx.resolve = [this](std::string_view path) {
    std::string ignored;
    return Resolve(path, ignored);
  };
  return ctx;
}

bool SceneProbe::Get(platform::GameObject& object, std::string_view member, platform::Value& out,
                     std::string& error) const {
  std::string_view type;
  std::string_view name;
  if (!SplitMember(member, type, name, error)) {
    return false;
  }
  // Transform and GameObject are tested before the component list because GetTransform and
  // GetObjectMember serve them directly from the object.
  if (type == "Transform") {
    return GetTransform(object, name, out, error);
  }
  if (type == "GameObject") {
    return GetObjectMember(object, name, out, error);
  }
  for (const auto& c : object.components()) {
    // The first component with this exact type name is used, so a second one of the same type on
    // the object can't be reached this way.
    if (c->type().name == type) {
      return GetField(*c, name, out, error);
    }
  }
  error = "'" + object.Path() + "' has no " + std::string(type);
  return false;
}

// Follows the same routing as Get; a type name handled specially in one needs the same case in the
// other.
bool SceneProbe::Set(platform::GameObject& object, std::string_view member, const platform::Value& value,
                     std::string& error) const {
  std::string_view type;
  std::string_view name;
  if (!SplitMember(member, type, name, error)) {
    return false;
  }
  if (type == "Transform") {
    return SetTransform(object, name, value, error);
  }
  if (type == "GameObject") {
    return SetObjectMember(object, name, value, error);
  }
  for (const auto& c : object.components()) {
    if (c->type().name == type) {
      return SetField(*c, name, value, error);
    }
  }
  error = "'" + object.Path() + "' has no " + std::string(type);
  return false;
}

bool SceneProbe::GetSingle(std::string_view member, platform::Value& out, std::string& error) const {
  std::string_view type;
  std::string_view name;
  if (!SplitMember(member, type, name, error)) {
    return false;
  }
  // Every object has these two, so there is no single one to pick, and the caller is told to name
  // an object instead.
  if (type == "Transform" || type == "GameObject") {
    error = std::string(type) + " belongs to every object: give the object's path first";
    return false;
  }
  platform::Component* c = Single(type, error);
  // When Single fails, its message is kept and GetField is not called.
  return c != nullptr && GetField(*c, name, out, error);
}

bool SceneProbe::SetSingle(std::string_view member, const platform::Value& value, std::string& error) const {
  std::string_view type;
  std::string_view name;
  if (!SplitMember(member, type, name, error)) {
    return false;
  }
  if (type == "Transform" || type == "GameObject") {
    error = std::string(type) + " belongs to every object: give the object's path first";
    return false;
  }
  platform::Component* c = Single(type, error);
  return c != nullptr && SetField(*c, name, value, error);
}

bool SceneProbe::GetField(platform::Component& c, std::string_view name, platform::Value& out,
                          std::string& error) const {
  const platform::FieldInfo* f = c.type().FindField(name);
  if (f == nullptr) {
    error = c.type().name + " has no field or property '" + std::string(name) + "'";
    return false;
  }
  out = f->get(c);
  return true;
}

bool SceneProbe::SetField(platform::Component& c, std::string_view name, const platform::Value& value,
                          std::string& error) const {
  const platform::FieldInfo* f = c.type().FindField(name);
  if (f == nullptr) {
    error = c.type().name + " has no field or property '" + std::string(name) + "'";
    return false;
  }
  // A field registered without a setter is read-only. This must be tested before the call below,
  // which would otherwise invoke an empty setter.
  if (!f->set) {
    error = c.type().name + "." + std::string(name) + " is read-only";
    return false;
  }
  platform::FieldContext ctx = Context();
  if (!f->set(c, value, ctx)) {
    // The setter's own reason is preferred; the general text covers a setter that returns false
    // without giving one.
    error = c.type().name + "." + std::string(name) + ": " + (ctx.error.empty() ? "value refused" : ctx.error);
    return false;
  }
  return true;
}

bool SceneProbe::GetTransform(platform::GameObject& o, std::string_view name, platform::Value& out,
                              std::string& error) const {
  using Traits = platform::FieldTraits<platform::Vec3>;
  if (name == "localPosition") {
    out = Traits::ToValue(o.localPosition());
  } else if (name == "position") {
    out = Traits::ToValue(o.position());
  } else if (name == "localScale") {
    out = Traits::ToValue(o.localScale());
  } else if (name == "localEulerAngles") {
    out = Traits::ToValue(o.localEulerAngles());
  } else if (name == "childCount") {
    out = static_cast<int>(o.children().size());
  } else if (name == "siblingIndex") {
    out = o.SiblingIndex();
  } else {
    error = "Transform has no member '" + std::string(name) + "'";
    return false;
  }
  return true;
}

bool SceneProbe::SetTransform(platform::GameObject& o, std::string_view name, const platform::Value& value,
                              std::string& error) const {
  platform::FieldContext ctx = Context();
  // `siblingIndex` takes an integer and `childCount` can't be written, so both are dealt with
  // before the code that expects a vector.
  if (name == "siblingIndex") {
    int index = 0;
    if (!platform::FieldTraits<int>::FromValue(value, index, ctx)) {
      error = "Transform.siblingIndex: " + ctx.error;
      return false;
    }
    MoveToSiblingIndex(o, index);
    return true;
  }
  if (name == "childCount") {
    error = "Transform.childCount is read-only";
    return false;
  }
  platform::Vec3 v;
  // The name is checked before the value is converted, so a misspelt member is reported as unknown
  // even if its value is bad too.
  if (name != "localPosition" && name != "position" && name != "localScale" && name != "localEulerAngles") {
    error = "Transform has no member '" + std::string(name) + "'";
    return false;
  }
  if (!platform::FieldTraits<platform::Vec3>::FromValue(value, v, ctx)) {
    error = "Transform." + std::string(name) + ": " + ctx.error;
    return false;
  }
  if (name == "localPosition") {
    o.SetLocalPosition(v);
  } else if (name == "position") {
    o.SetPosition(v);
  } else if (name == "localScale") {
    o.SetLocalScale(v);
  } else {
    // Only `localEulerAngles` can reach this branch, thanks to the name check above. A new vector
    // member must be added in both places, or it would be refused there or set the angles here.
    o.SetLocalEulerAngles(v);
  }
  return true;
}

bool SceneProbe::GetObjectMember(platform::GameObject& o, std::string_view name, platform::Value& out,
                                 std::string& error) const {
  if (name == "activeSelf") {
    out = o.activeSelf();
  } else if (name == "activeInHierarchy") {
    out = o.activeInHierarchy();
  } else if (name == "name") {
    out = o.name();
  } else if (name == "layer") {
    out = o.layer();
  } else {
    error = "GameObject has no member '" + std::string(name) + "'";
    return false;
  }
  return true;
}

bool SceneProbe::SetObjectMember(platform::GameObject& o, std::string_view name, const platform::Value& value,
                                 std::string& error) const {
  // Each branch needs both the right name and a value of the right kind. An empty name is refused,
  // and a layer must be an integer.
  if (name == "activeSelf" && value.is_boolean()) {
    o.SetActive(value.get<bool>());
  } else if (name == "name" && value.is_string() && !value.get<std::string>().empty()) {
    o.SetName(value.get<std::string>());
  } else if (name == "layer" && value.is_number_integer()) {
    // The layer's range is not checked here; the test above only establishes that it is an
    // integer.
    o.SetLayer(value.get<int>());
  } else if (name == "activeSelf" || name == "name" || name == "layer") {
    // A known name that reaches this point had an unsuitable value. `activeInHierarchy` falls
    // through to the last branch instead, because it can be read but not set.
    error = "GameObject." + std::string(name) + " cannot take " + value.dump();
    return false;
  } else {
    error = "GameObject has no member '" + std::string(name) + "' that can be set";
    return false;
  }
  return true;
}

}  // namespace app
