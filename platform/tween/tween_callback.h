#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// A move-only `void()` callable for tween actions. Callables of up to kInlineSize bytes (a lambda
// capturing `this` and a few references) live inside the object, so setting an action allocates
// nothing; larger ones fall back to the heap.
class TweenCallback {
 public:
  static constexpr size_t kInlineSize = 48;

  TweenCallback() = default;
  // Implicit, so that a lambda converts where an action is taken; the constraint keeps copies and
  // moves of a TweenCallback away from it.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenCallback> &&
                                              std::is_invocable_r_v<void, std::decay_t<F>&>>>
  TweenCallback(F&& f) {  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
    using Fn = std::decay_t<F>;
    if constexpr (FitsInline<Fn>()) {
      ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
      ops_ = &kInlineOps<Fn>;
    } else {
      ::new (static_cast<void*>(buffer_)) Fn*(new Fn(std::forward<F>(f)));
      ops_ = &kHeapOps<Fn>;
    }
  }
  TweenCallback(TweenCallback&& other) noexcept { TakeFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() {
    if (ops_ != nullptr) {
      ops_->call(buffer_);
    }
  }
  void Reset() {
    if (ops_ != nullptr) {
      ops_->destroy(buffer_);
      ops_ = nullptr;
    }
  }

 private:
  struct Ops {
    void (*call)(void* storage);
    void (*move)(void* to, void* from);  // leaves `from` destroyed
    void (*destroy)(void* storage);
  };

  template <class Fn>
  static constexpr bool FitsInline() {
    return sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<Fn>;
  }

  template <class Fn>
  static constexpr Ops kInlineOps = {
      [](void* s) { (*static_cast<Fn*>(s))(); },
      [](void* to, void* from) {
        ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
        static_cast<Fn*>(from)->~Fn();
      },
      [](void* s) { static_cast<Fn*>(s)->~Fn(); },
  };
  template <class Fn>
  static constexpr Ops kHeapOps = {
      [](void* s) { (**static_cast<Fn**>(s))(); },
      [](void* to, void* from) { ::new (to) Fn*(*static_cast<Fn**>(from)); },
      [](void* s) { delete *static_cast<Fn**>(s); },
  };

  void TakeFrom(TweenCallback& other) {
    if (other.ops_ != nullptr) {
      other.ops_->move(buffer_, other.buffer_);
      ops_ = other.ops_;
      other.ops_ = nullptr;
    }
  }

  alignas(std::max_align_t) unsigned char buffer_[kInlineSize] = {};
  const Ops* ops_ = nullptr;
};

}  // namespace platform
