#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/scene/field_traits.h"
#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {

// Registers a component type with its scene fields, properties and operations:
//
//   Register<SoundMgr>(registry, "SoundMgr")
//       .Field("ac", &SoundMgr::ac)
//       .Op("PlayAudio", &SoundMgr::PlayAudio);
//
// Extend<T> adds to a type registered before, so a component shared by several features takes each
// feature's fields and operations from that feature's own registration:
//
//   Extend<GameManager>(registry).Field("yg", &GameManager::yg).Op("AscentStep", &GameManager::AscentStep);
//
// An operation returning a Routine starts it on the component.
template <class T>
class TypeBuilder {
  // A component that applies its object's motion late (DeferredMotion) keeps fields that the motion
  // changes; they are brought up to date before a scene, a binding or the driver reads or sets one.
  static void CatchUpIfDeferred(Component& c) {
    if constexpr (std::is_base_of_v<DeferredMotion, T>) {
      static_cast<T&>(c).CatchUp();
    }
  }

 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V, class C>
  TypeBuilder& Field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.get = [member](const Component& c) {
      // Looked at from outside: up to date first. The component is never a const object.
      CatchUpIfDeferred(const_cast<Component&>(c));
      return FieldTraits<V>::ToValue(static_cast<const T&>(c).*member);
    };
    f.set = [member](Component& c, const Value& v, FieldContext& ctx) {
      CatchUpIfDeferred(c);
      return FieldTraits<V>::FromValue(v, static_cast<T&>(c).*member, ctx);
    };
    if constexpr (kDecodesAlone<V>) {
      f.bind = [member](const Value& v) -> FieldInfo::BoundSet {
        V value{};
        if (!Decode(v, value)) {
          return nullptr;
        }
        return [member, value = std::move(value)](Component& c) {
          CatchUpIfDeferred(c);
          static_cast<T&>(c).*member = value;
        };
      };
    }
    info_.fields[name] = std::move(f);
    return *this;
  }

  // A field that a scene or template must set to something other than null (see FieldInfo).
  template <class V, class C>
  TypeBuilder& RequiredField(const std::string& name, V C::*member) {
    Field(name, member);
    info_.fields[name].required = true;
    return *this;
  }

  // A value computed by a getter and stored by a setter with its side effects.
  template <class G, class S, class C1, class C2>
  TypeBuilder& Property(const std::string& name, G (C1::*getter)() const, void (C2::*setter)(S)) {
    using V = std::decay_t<G>;
    FieldInfo f;
    f.name = name;
    f.property = true;
    f.get = [getter](const Component& c) { return FieldTraits<V>::ToValue((static_cast<const T&>(c).*getter)()); };
    f.set = [setter](Component& c, const Value& v, FieldContext& ctx) {
      std::decay_t<S> value{};
      if (!FieldTraits<std::decay_t<S>>::FromValue(v, value, ctx)) {
        return false;
      }
      (static_cast<T&>(c).*setter)(value);
      return true;
    };
    using Decoded = std::decay_t<S>;
    if constexpr (kDecodesAlone<Decoded>) {
      f.bind = [setter](const Value& v) -> FieldInfo::BoundSet {
        Decoded value{};
        if (!Decode(v, value)) {
          return nullptr;
        }
        // A text is kept as its own copy, which the setter is handed a view of.
        using Kept = std::conditional_t<std::is_same_v<Decoded, std::string_view>, std::string, Decoded>;
        return [setter, kept = Kept(value)](Component& c) { (static_cast<T&>(c).*setter)(kept); };
      };
    }
    info_.fields[name] = std::move(f);
    return *this;
  }

  template <class G, class C>
  TypeBuilder& ReadOnly(const std::string& name, G (C::*getter)() const) {
    using V = std::decay_t<G>;
    FieldInfo f;
    f.name = name;
    f.property = true;
    f.get = [getter](const Component& c) { return FieldTraits<V>::ToValue((static_cast<const T&>(c).*getter)()); };
    info_.fields[name] = std::move(f);
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Op(const std::string& name, R (T::*fn)(A...)) {
    return AddOp<R, A...>(name, fn);
  }

  // A const operation, such as a getter the driver reads through `call`.
  template <class R, class... A>
  TypeBuilder& Op(const std::string& name, R (T::*fn)(A...) const) {
    return AddOp<R, A...>(name, fn);
  }

 private:
  template <class V>
  static bool Decode(const Value& v, V& out) {
    FieldContext ctx;
    return FieldTraits<V>::FromValue(v, out, ctx);
  }

  template <class R, class... A, class Fn>
  TypeBuilder& AddOp(const std::string& name, Fn fn) {
    OpInfo op;
    op.name = name;
    op.arity = sizeof...(A);
    op.call = [fn](Component& c, const std::vector<Value>& args, FieldContext& ctx) -> Value {
      return Call<R, A...>(static_cast<T&>(c), fn, args, ctx, std::index_sequence_for<A...>{});
    };
    info_.ops[name] = std::move(op);
    return *this;
  }

  template <class R, class... A, class Fn, size_t... I>
  static Value Call(T& self, Fn fn, const std::vector<Value>& args, FieldContext& ctx,
                    std::index_sequence<I...> /*unused*/) {
    if (args.size() != sizeof...(A)) {
      ctx.error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
      return nullptr;
    }
    std::tuple<std::decay_t<A>...> values;
    bool ok = true;
    ((ok = ok && FieldTraits<std::decay_t<A>>::FromValue(args[I], std::get<I>(values), ctx)), ...);
    if (!ok) {
      return nullptr;
    }
    if constexpr (std::is_same_v<R, void>) {
      (self.*fn)(std::get<I>(values)...);
      return nullptr;
    } else if constexpr (std::is_same_v<R, Routine>) {
      self.world().StartRoutine(self, (self.*fn)(std::get<I>(values)...));
      return nullptr;
    } else {
      return FieldTraits<std::decay_t<R>>::ToValue((self.*fn)(std::get<I>(values)...));
    }
  }

  TypeInfo& info_;
};

template <class T>
TypeBuilder<T> Register(TypeRegistry& registry, std::string name) {
  TypeInfo& info = registry.Add(std::move(name), std::type_index(typeid(T)),
                                [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  info.hasFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
  info.handlesPress = !std::is_same_v<decltype(&T::OnPointerPress), void (Component::*)()>;
  return TypeBuilder<T>(info);
}

// Opens a type registered before for more fields and operations. Extending a type nobody registered
// is a wiring fault of the program, not of its data, and stops it at start-up.
template <class T>
TypeBuilder<T> Extend(TypeRegistry& registry) {
  TypeInfo* info = registry.FindToExtend(std::type_index(typeid(T)));
  if (info == nullptr) {
    std::fprintf(stderr, "type registry: Extend of a type that was never registered (%s)\n", typeid(T).name());
    std::abort();
  }
  return TypeBuilder<T>(*info);
}

}  // namespace platform
