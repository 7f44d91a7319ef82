#include "platform/physics2d/band_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

struct Interval {
  float minY;
  float maxY;
};

// What MarkMeeting must mark: every filed interval that "max < lo or min > hi" does not reject.
std::vector<uint64_t> Meeting(const std::vector<Interval>& filed, float lo, float hi) {
  std::vector<uint64_t> marks(1, 0);
  for (size_t i = 0; i < filed.size(); ++i) {
    if (!(filed[i].maxY < lo || filed[i].minY > hi)) {
      marks[0] |= uint64_t{1} << i;
    }
  }
  return marks;
}

// The query remembers where its last window started; windows that jump far up and down, and
// one asked after the group has shrunk under that place, must find what a fresh search finds.
TEST(BandIndexTest, WindowsInAnyOrderMarkWhatTheyMeet) {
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
  std::vector<uint64_t> marks;
  for (const Interval& w : windows) {
    marks = index.apartMarks();
    index.MarkMeeting(0, w.minY, w.maxY, marks);
    EXPECT_EQ(marks, Meeting(filed, w.minY, w.maxY)) << w.minY << ".." << w.maxY;
  }

  // Shrunk under the last window's place: the upper half is taken away.
  for (size_t i = 20; i < filed.size(); ++i) {
    index.RefileApart(static_cast<uint32_t>(i));
  }
  filed.resize(20);
  marks = index.apartMarks();
  const std::vector<uint64_t> apart = marks;
  index.MarkMeeting(0, 150, 180, marks);
  std::vector<uint64_t> expected = Meeting(filed, 150, 180);
  expected[0] |= apart[0];
  EXPECT_EQ(marks, expected);
}

// Refiling keeps each band's reach (the highest top up to it) by walking only as far as the change
// carries: a tall band filed again low, taken out, put back and lowered must leave every window
// marking what a brute-force look marks, whichever way the windows jump.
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
      std::vector<uint64_t> marks(1, 0);
      index.MarkMeeting(0, lo, lo + 2, marks);
      EXPECT_EQ(marks, Meeting(filed, lo, lo + 2)) << after << ", window from " << lo;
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
