#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Memory for the scene's objects and components, which the game makes and destroys by the hundred
// every dive (the sea's fish, the catch's pop-ups). A freed block is kept, by its size, on the thread
// that freed it and handed out again for the next object of that size; large or over-aligned ones go
// to the global heap. Under the address sanitizer every block comes from the global heap, so a use
// after free is still caught.
void* TakeBlock(std::size_t size, std::size_t align);
void GiveBlock(void* block, std::size_t size, std::size_t align) noexcept;

// A base that gives a class hierarchy the pool's allocation functions. The size a block is given
// back with is the one it was taken with: a hierarchy with a virtual destructor deletes through it.
struct PooledAllocation {
  static void* operator new(std::size_t size) { return TakeBlock(size, __STDCPP_DEFAULT_NEW_ALIGNMENT__); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return TakeBlock(size, static_cast<std::size_t>(align));
  }
  static void operator delete(void* block, std::size_t size) noexcept {
    GiveBlock(block, size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
    GiveBlock(block, size, static_cast<std::size_t>(align));
  }
};

}  // namespace platform
