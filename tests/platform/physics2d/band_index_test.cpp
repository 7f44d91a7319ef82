#include "platform/physics2d/band_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

struct Interval {
  float minY;
  float maxY;
};

// What FindMeeting must find: every filed interval that "max < lo or min > hi" does not reject.
std::vector<uint32_t> Meeting(const std::vector<Interval>& filed, float lo, float hi) {
  std::vector<uint32_t> met;
  for (size_t i = 0; i < filed.size(); ++i) {
    if (!(filed[i].maxY < lo || filed[i].minY > hi)) {
      met.push_back(static_cast<uint32_t>(i));
    }
  }
  return met;
}

std::vector<uint32_t> Found(const BandIndex& index, float lo, float hi, BandIndex::Still& still) {
  std::vector<uint32_t> found;
  index.FindMeeting(0, lo, hi, found, still);
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<uint32_t> Found(const BandIndex& index, float lo, float hi) {
  BandIndex::Still still{};
  return Found(index, lo, hi, still);
}

// The query remembers where its last window started; windows that jump far up and down, and
// one asked after the group has shrunk under that place, must find what a fresh search finds.
// Every window that the still windows of a query take in finds the same boxes.
TEST(BandIndexTest, WindowsInAnyOrderFindWhatTheyMeet) {
  std::vector<Interval> filed;
  for (int i = 0; i < 40; ++i) {
    const auto y = static_cast<float>(i * 10);
    filed.push_back({y, y + (i % 3 == 0 ? 35.0F : 5.0F)});
  }
  BandIndex index;
  index.Reset(filed.size());
  for (size_t i = 0; i < filed.size(); ++i) {
    index.AddFiled(static_cast<uint32_t>(i), nullptr, filed[i].minY, filed[i].maxY);
  }
  index.Seal();

  const Interval windows[] = {{100, 120}, {103, 123}, {111, 131}, {390, 500}, {-50, -10}, {-50, 0},
                              {500, 600}, {0, 400},   {250, 252}, {251, 253}, {90, 95},   {420, 430}};
  size_t stillShifts = 0;
  for (const Interval& w : windows) {
    BandIndex::Still still{};
    ASSERT_EQ(Found(index, w.minY, w.maxY, still), Meeting(filed, w.minY, w.maxY)) << w.minY << ".." << w.maxY;
    EXPECT_TRUE(still.Holds(w.minY, w.maxY)) << w.minY << ".." << w.maxY;
    // Shifted by whole and half units, onto the edges of the bands and past them.
    for (float dlo = -12; dlo <= 12; dlo += 0.5F) {
      for (float dhi = -12; dhi <= 12; dhi += 0.5F) {
        const float lo = w.minY + dlo;
        const float hi = w.maxY + dhi;
        if (lo <= hi && still.Holds(lo, hi)) {
          ++stillShifts;
          EXPECT_EQ(Meeting(filed, lo, hi), Meeting(filed, w.minY, w.maxY)) << lo << ".." << hi << " from " << w.minY;
        }
      }
    }
  }
  // The hook's window moving a unit a frame between the fish mostly stays still.
  BandIndex::Still still{};
  Found(index, 100.5F, 120.5F, still);
  EXPECT_TRUE(still.Holds(101.5F, 121.5F));
  EXPECT_GT(stillShifts, 1000U);

  // Shrunk under the last window's place: the upper half is taken away.
  for (size_t i = 20; i < filed.size(); ++i) {
    index.RefileApart(static_cast<uint32_t>(i));
  }
  filed.resize(20);
  EXPECT_EQ(Found(index, 150, 180), Meeting(filed, 150, 180));
}

// Refiling keeps each band's reach (the highest top up to it) by walking only as far as the change
// carries: a tall band filed again low, taken out, put back and lowered must leave every window
// finding what a brute-force look finds, whichever way the windows jump.
TEST(BandIndexTest, RefilingATallBandKeepsTheReachTrue) {
  std::vector<Interval> filed;
  for (int i = 0; i < 30; ++i) {
    const auto y = static_cast<float>(i * 10);
    filed.push_back({y, y + 5});
  }
  BandIndex index;
  index.Reset(filed.size());
  for (size_t i = 0; i < filed.size(); ++i) {
    index.AddFiled(static_cast<uint32_t>(i), nullptr, filed[i].minY, filed[i].maxY);
  }
  index.Seal();
  const auto check = [&](const char* after) {
    for (const float lo : {250.0F, 12.0F, 280.0F, 96.0F, 140.0F, 3.0F, 290.0F}) {
      EXPECT_EQ(Found(index, lo, lo + 2), Meeting(filed, lo, lo + 2)) << after << ", window from " << lo;
    }
  };
  const uint32_t tall = 7;
  filed[tall] = {70, 295};
  index.Refile(tall, nullptr, 70, 295);
  check("made tall");
  filed[tall] = {15, 285};
  index.Refile(tall, nullptr, 15, 285);
  check("moved down");
  index.RefileApart(tall);
  filed[tall] = {1000, 999};  // met by no window
  check("taken out");
  filed[tall] = {71, 76};
  index.Refile(tall, nullptr, 71, 76);
  check("put back short");
}

}  // namespace
}  // namespace platform
