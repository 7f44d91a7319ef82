#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made by this program so far, counted by the replaced global operator new in
// alloc_counter.cpp. A benchmark that links that file reads it before and after a frame.
[[nodiscard]] size_t AllocationCount();

}  // namespace bench
