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

}  // namespace
}  // namespace platform
