#pragma once

#include <atomic>
#include <cstddef>

namespace platform {

// A small number for each type T within a numbering `Space` (the world's services, the classes
// components are asked to be), the same in every world of the process: handed out on first use,
// from 0 up in each space.
template <class Space>
std::size_t NextTypeNumber() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Not yet handed out; never a number, as a space runs out of memory long before.
inline constexpr std::size_t kNoTypeNumber = ~std::size_t{0};

// T's number once handed out, read inline by every later ask (the store's slot is asked for
// more than a million times in a player's ten days). Its first value is constant, in place before
// any code runs, so even a static constructor may ask.
template <class Space, class T>
inline std::atomic<std::size_t> typeNumberSeen{kNoTypeNumber};

// The first ask of each type hands out its number, exactly once even when threads ask together.
template <class Space, class T>
[[gnu::noinline]] std::size_t FirstTypeNumber() {
  static const std::size_t number = NextTypeNumber<Space>();
  typeNumberSeen<Space, T>.store(number, std::memory_order_relaxed);
  return number;
}

template <class Space, class T>
[[gnu::always_inline]] inline std::size_t TypeNumber() {
  const std::size_t seen = typeNumberSeen<Space, T>.load(std::memory_order_relaxed);
  return seen != kNoTypeNumber ? seen : FirstTypeNumber<Space, T>();
}

}  // namespace platform
