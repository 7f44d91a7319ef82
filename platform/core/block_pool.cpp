#include "platform/core/block_pool.h"

#include <cstdint>

namespace platform {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGranule;
// Every run of blocks is carved from here: a class whose size is a multiple of it has all its
// blocks on that boundary, which is what an over-aligned type of that size needs.
constexpr std::size_t kRunAlign = 64;
constexpr std::size_t kChunk = std::size_t{64} * 1024;
constexpr std::size_t kRunBytes = 4096;

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that it is never destroyed: objects may still be freed while the program exits.
// Chunks are never handed back; the pool holds at most what the busiest moment needed.
struct Pool {
  FreeBlock* free[kClasses];
  char* bump;
  char* end;
};
thread_local Pool pool{};

bool Pooled(std::size_t size, std::size_t align) {
  // An over-aligned type's size is a multiple of its alignment, and so is its class's block size.
  return kPooled && size > 0 && size <= kLargest && (align <= kGranule || (align <= kRunAlign && size % align == 0));
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

void* GlobalNew(std::size_t size, std::size_t align) {
  return align > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new (size, std::align_val_t{align})
                                                  : ::operator new(size);
}

// A run of blocks of one class on the free list, from the current chunk or a new one.
void Refill(std::size_t cls) {
  const std::size_t blockSize = (cls + 1) * kGranule;
  const std::size_t count = blockSize >= kRunBytes ? 1 : kRunBytes / blockSize;
  auto start = reinterpret_cast<std::uintptr_t>(pool.bump);
  start = (start + kRunAlign - 1) & ~(std::uintptr_t{kRunAlign} - 1);
  if (pool.bump == nullptr || start + count * blockSize > reinterpret_cast<std::uintptr_t>(pool.end)) {
    pool.bump = static_cast<char*>(::operator new (kChunk, std::align_val_t{kRunAlign}));
    pool.end = pool.bump + kChunk;
    start = reinterpret_cast<std::uintptr_t>(pool.bump);
  }
  char* run = reinterpret_cast<char*>(start);
  for (std::size_t i = count; i > 0; --i) {
    auto* block = reinterpret_cast<FreeBlock*>(run + (i - 1) * blockSize);
    block->next = pool.free[cls];
    pool.free[cls] = block;
  }
  pool.bump = run + count * blockSize;
}

}  // namespace

void* TakeBlock(std::size_t size, std::size_t align) {
  if (!Pooled(size, align)) {
    return GlobalNew(size, align);
  }
  const std::size_t cls = ClassOf(size);
  if (pool.free[cls] == nullptr) {
    Refill(cls);
  }
  FreeBlock* block = pool.free[cls];
  pool.free[cls] = block->next;
  return block;
}

void GiveBlock(void* block, std::size_t size, std::size_t align) noexcept {
  if (block == nullptr) {
    return;
  }
  if (!Pooled(size, align)) {
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete (block, std::align_val_t{align});
    } else {
      ::operator delete(block);
    }
    return;
  }
  const std::size_t cls = ClassOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = pool.free[cls];
  pool.free[cls] = freed;
}

}  // namespace platform
