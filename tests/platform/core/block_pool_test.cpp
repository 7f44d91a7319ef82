#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace platform {
namespace {

struct Taken {
  unsigned char* block;
  std::size_t size;
  std::size_t align;
  unsigned char fill;
};

// Blocks of every size the scene asks for, taken and given back at random: each is aligned as asked,
// and none is handed out while another holds it (every live block keeps the bytes written into it).
TEST(BlockPoolTest, BlocksAreAlignedAndNeverSharedWhileHeld) {
  std::mt19937 random(5);
  std::vector<Taken> held;
  for (int step = 0; step < 20000; ++step) {
    if (held.empty() || random() % 3 != 0) {
      const bool wide = random() % 4 == 0;
      const std::size_t align = wide ? 64 : __STDCPP_DEFAULT_NEW_ALIGNMENT__;
      const std::size_t size = wide ? 64 * (1 + random() % 20) : 8 * (1 + random() % 160);
      auto* block = static_cast<unsigned char*>(TakeBlock(size, align));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % align, 0U) << size << " bytes at " << align;
      const auto fill = static_cast<unsigned char>(random());
      std::memset(block, fill, size);
      held.push_back({block, size, align, fill});
    } else {
      const std::size_t at = random() % held.size();
      const Taken t = held[at];
      for (std::size_t i = 0; i < t.size; ++i) {
        ASSERT_EQ(t.block[i], t.fill) << "a block of " << t.size << " bytes was written by another holder";
      }
      GiveBlock(t.block, t.size, t.align);
      held[at] = held.back();
      held.pop_back();
    }
  }
  for (const Taken& t : held) {
    GiveBlock(t.block, t.size, t.align);
  }
}

}  // namespace
}  // namespace platform
