/*
 * Checks that types get dense numbers, counted separately in each space, both from one thread and
 * from several racing for the same types.
 */
#include "platform/core/type_number.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each test asks in spaces no other test here uses, since numbers once handed out stay taken and
// would shift the expected values.
struct FirstSpace {};
struct OtherSpace {};
struct ThreadSpace {};
template <int N>
struct Kind {};

TEST(TypeNumber, HandsOutNumbersByFirstUseFromZeroInEachSpace) {
  // Kind<2> is asked first and so gets 0: the order of asking counts, not the template argument.
  EXPECT_EQ((platform::TypeNumber<FirstSpace, Kind<2>>()), 0u);
  EXPECT_EQ((platform::TypeNumber<FirstSpace, Kind<1>>()), 1u);
  EXPECT_EQ((platform::TypeNumber<OtherSpace, Kind<1>>()), 0u);
  // Asked again, a type keeps its number and uses up no other.
  EXPECT_EQ((platform::TypeNumber<FirstSpace, Kind<2>>()), 0u);
  EXPECT_EQ((platform::TypeNumber<FirstSpace, Kind<1>>()), 1u);
  EXPECT_EQ((platform::TypeNumber<FirstSpace, Kind<3>>()), 2u);
}

template <int... N>
std::vector<std::size_t> AskAll(std::integer_sequence<int, N...>) {
  // A braced list is evaluated left to right, so element N is the number of Kind<N>.
  return {platform::TypeNumber<ThreadSpace, Kind<N>>()...};
}

TEST(TypeNumber, ThreadsAskingTogetherAgreeAndLeaveNoGaps) {
  constexpr int kTypes = 16;
  constexpr int kThreads = 8;
  // Sized before any thread starts, so each writes its own element without a lock.
  std::vector<std::vector<std::size_t>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] { seen[t] = AskAll(std::make_integer_sequence<int, kTypes>()); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 1; t < kThreads; ++t) {
    EXPECT_EQ(seen[t], seen[0]);
  }
  const std::set<std::size_t> numbers(seen[0].begin(), seen[0].end());
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kTypes));
  // Sixteen distinct unsigned numbers with 15 as the largest can only be 0 to 15.
  EXPECT_EQ(*numbers.rbegin(), static_cast<std::size_t>(kTypes - 1));
}

}  // namespace
