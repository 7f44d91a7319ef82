#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace platform {

// A float as the shortest decimal that reads back as the same float (0.1f answers 0.1).
Value FloatValue(float f);

// How a C++ field type travels as a Value, in both directions.
template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<int> {
  static Value ToValue(int v) { return v; }
  static bool FromValue(const Value& v, int& out, FieldContext& ctx);
};
template <>
struct FieldTraits<float> {
  static Value ToValue(float v) { return FloatValue(v); }
  static bool FromValue(const Value& v, float& out, FieldContext& ctx);
};
template <>
struct FieldTraits<bool> {
  static Value ToValue(bool v) { return v; }
  static bool FromValue(const Value& v, bool& out, FieldContext& ctx);
};
template <>
struct FieldTraits<std::string> {
  static Value ToValue(const std::string& v) { return v; }
  static bool FromValue(const Value& v, std::string& out, FieldContext& ctx);
};
// Only for property setters, which use the value while the Value it views is alive.
template <>
struct FieldTraits<std::string_view> {
  static Value ToValue(std::string_view v) { return std::string(v); }
  static bool FromValue(const Value& v, std::string_view& out, FieldContext& ctx) {
    if (!v.is_string()) {
      ctx.error = "expected a text, got " + v.dump();
      return false;
    }
    // Views the string inside v without copying it, so out dangles once v is destroyed or changed.
    out = v.get_ref<const std::string&>();
    return true;
  }
};

template <>
struct FieldTraits<Vec2> {
  static Value ToValue(Vec2 v) { return Value::array({FloatValue(v.x), FloatValue(v.y)}); }
  static bool FromValue(const Value& v, Vec2& out, FieldContext& ctx);
};
template <>
struct FieldTraits<Vec3> {
  static Value ToValue(Vec3 v) { return Value::array({FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)}); }
  static bool FromValue(const Value& v, Vec3& out, FieldContext& ctx);
};
template <>
struct FieldTraits<Color> {
  static Value ToValue(Color c) {
    return Value::array({FloatValue(c.r), FloatValue(c.g), FloatValue(c.b), FloatValue(c.a)});
  }
  static bool FromValue(const Value& v, Color& out, FieldContext& ctx);
};

// Enumerations travel as their integer value.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Value ToValue(E v) { return static_cast<int>(v); }
  static bool FromValue(const Value& v, E& out, FieldContext& ctx) {
    // Reading through int brings its rules along: true gives 1, and 2.5 is refused.
    int i = 0;
    if (!FieldTraits<int>::FromValue(v, i, ctx)) {
      return false;
    }
    out = static_cast<E>(i);
    return true;
  }
};

// Object paths resolve through the context; null clears the reference.
GameObject* ResolveRefPath(const Value& v, FieldContext& ctx, bool& ok);
Value PathValue(const GameObject* object);

template <>
struct FieldTraits<Ref<GameObject>> {
  static Value ToValue(const Ref<GameObject>& r) { return PathValue(r.get()); }
  static bool FromValue(const Value& v, Ref<GameObject>& out, FieldContext& ctx) {
    bool ok = true;
    GameObject* o = ResolveRefPath(v, ctx, ok);
    // A null value and a failed path both leave out empty; only ok tells them apart.
    out = o != nullptr ? o->ref() : Ref<GameObject>();
    return ok;
  }
};

// A component reference names the object that carries the component.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  // The path names the object alone, so two components on one object give the same text.
  static Value ToValue(const Ref<T>& r) {
    T* t = r.get();
    return PathValue(t != nullptr ? &t->gameObject() : nullptr);
  }
  static bool FromValue(const Value& v, Ref<T>& out, FieldContext& ctx) {
    bool ok = true;
    GameObject* o = ResolveRefPath(v, ctx, ok);
    // A failed path stops here with out unchanged; past this point a null o means that the value
    // itself was null.
    if (!ok) {
      return false;
    }
    if (o == nullptr) {
      out = Ref<T>();
      return true;
    }
    // Takes the first component that is a T or derives from it, so on an object with several of
    // them the reference reads back as the first, whichever was written.
    T* t = o->GetComponent<T>();
    if (t == nullptr) {
      ctx.error = "object '" + o->Path() + "' has no component of the referenced type";
      return false;
    }
    out = Ref<T>(&o->world(), o->handle(), t);
    return true;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static Value ToValue(const std::vector<T>& v) {
    Value a = Value::array();
    for (const T& e : v) {
      a.push_back(FieldTraits<T>::ToValue(e));
    }
    return a;
  }
  static bool FromValue(const Value& v, std::vector<T>& out, FieldContext& ctx) {
    if (!v.is_array()) {
      ctx.error = "expected a list";
      return false;
    }
    // Elements are gathered aside and moved over at the end: in a list of three floats whose
    // second is a text, reading stops there and out keeps its old contents.
    std::vector<T> result;
    result.reserve(v.size());
    for (const Value& e : v) {
      T t{};
      if (!FieldTraits<T>::FromValue(e, t, ctx)) {
        return false;
      }
      result.push_back(std::move(t));
    }
    out = std::move(result);
    return true;
  }
};

// Whether a field type's values decode from the value alone, to the same thing wherever they are
// set: a template then decodes them once for all its instances (FieldInfo::bind). Not so for a
// reference, which names an object of the tree being built, nor for any type not listed here.
template <class V, class... Types>
inline constexpr bool kIsOneOf = (std::is_same_v<V, Types> || ...);
template <class V>
inline constexpr bool kDecodesAlone =
    std::is_enum_v<V> || kIsOneOf<V, int, float, bool, std::string, std::string_view, Vec2, Vec3, Color>;
template <class T>
inline constexpr bool kDecodesAlone<std::vector<T>> = kDecodesAlone<T>;

}  // namespace platform
