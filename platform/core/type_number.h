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

template <class Space, class T>
std::size_t TypeNumber() {
  static const std::size_t number = NextTypeNumber<Space>();
  return number;
}

}  // namespace platform
