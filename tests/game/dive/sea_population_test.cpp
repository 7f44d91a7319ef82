/*
 * Checks what PopulateSea places for a given line length: five fish and two bubbles for every full
 * ten metres, stacked downwards row by row. Children are appended in the order they are placed, so
 * a fish's index divided by the fish per row gives its row, and the remainder its band. The tests
 * compare positions and kinds with the dive rules, replay the random draws from the same seed, and
 * cover lines too short for a row and missing templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dive_test_world.h"
#include "game/dive/dive_rules.h"

namespace game {
namespace {

using testing::DiveWorld;

// The object must carry a Fish, since the component pointer is used unchecked.
int KindOf(const platform::GameObject& fish) {
  return fish.GetComponent<Fish>()->x;
}

TEST(SeaPopulation, ThirtyMetresFillsThreeRowsOfFiveFishBandByBand) {
  DiveWorld w;
  w.gm->PopulateSea(30);
  const auto& fish = w.fishLayer->children();
  ASSERT_EQ(fish.size(), 15U);
  ASSERT_EQ(w.bubbleLayer->children().size(), 6U);

  for (size_t i = 0; i < fish.size(); ++i) {
    const int row = static_cast<int>(i) / dive::kFishPerRow;
    const int band = static_cast<int>(i) % dive::kFishPerRow;
    const platform::GameObject& f = *fish[i];
    const int kind = KindOf(f);
    EXPECT_EQ(f.name(), "fish" + std::to_string(kind));
    EXPECT_GE(kind, 1);
    // A loose bound: row 1 draws kinds up to 2 and row 2 up to 3, while row 0 has kind 1 alone.
    EXPECT_LE(kind, row == 0 ? 1 : 3) << "row " << row;

    const platform::Vec3 p = f.localPosition();
    // Bands are 384 high, a fifth of a 1920 row, so the first fish lies from -3304 up to but not
    // including -2920.
    const float bandTop = static_cast<float>(dive::RowTop(row) - dive::kBandHeight * band);
    EXPECT_LT(p.y, bandTop) << "fish " << i;
    EXPECT_GE(p.y, bandTop - dive::kBandHeight) << "fish " << i;
    EXPECT_GE(p.x, -440);
    EXPECT_LT(p.x, 440);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(f.localScale(), (platform::Vec3{1.3F, 1.3F, 1.3F}));
  }
  const auto& bubbles = w.bubbleLayer->children();
  for (size_t i = 0; i < bubbles.size(); ++i) {
    const int row = static_cast<int>(i) / dive::kBubblesPerRow;
    const platform::Vec3 p = bubbles[i]->localPosition();
    // Bubbles spread over the whole row height and are not banded; in row 0 they lie from -2920 up
    // to, but not including, -1000.
    EXPECT_GE(p.y, dive::RowTop(row));
    EXPECT_LT(p.y, -1000 - 1920 * row);
    EXPECT_EQ(p.z, -200);
  }
}

TEST(SeaPopulation, TheLongestLineReachesKindFiftyOne) {
  DiveWorld w;
  w.gm->PopulateSea(510);
  const auto& fish = w.fishLayer->children();
  ASSERT_EQ(fish.size(), 255U);
  EXPECT_EQ(w.bubbleLayer->children().size(), 102U);
  int deepest = 0;
  for (size_t i = 0; i < fish.size(); ++i) {
    const int row = static_cast<int>(i) / dive::kFishPerRow;
    const dive::KindRange range = dive::RowKinds(row);
    const int kind = KindOf(*fish[i]);
    EXPECT_GE(kind, range.lo) << "row " << row;
    EXPECT_LT(kind, range.hi) << "row " << row;
    deepest = std::max(deepest, kind);
  }
  EXPECT_LE(deepest, 51);
  // Holds for any seed, because the last row, 50, draws only kinds 48 to 51.
  EXPECT_GE(deepest, 48);
}

// One seed must always give the same sea, so the numbers are drawn in a fixed order per fish: kind,
// the fish's own direction as it is created, y, x; then y and x per bubble.
TEST(SeaPopulation, DrawsItsRandomNumbersInAFixedOrder) {
  DiveWorld w(12345);
  w.gm->PopulateSea(40);

  // Same seed as the world, so both generators agree only while nothing else draws from the
  // world's generator before or during the filling.
  platform::Random replay(12345);
  size_t fishIndex = 0;
  size_t bubbleIndex = 0;
  for (int row = 0; row < 4; ++row) {
    // The lower edge of the current band, which is the inclusive end of the y draw; it moves down
    // one band after each fish.
    int top = dive::RowTop(row) - dive::kBandHeight;
    for (int i = 0; i < dive::kFishPerRow; ++i) {
      const dive::KindRange range = dive::RowKinds(row);
      // Row 0 takes kind 1 without drawing. A draw there, even from a range of one value, could
      // shift each number after it.
      const int kind = row == 0 ? 1 : replay.Range(range.lo, range.hi);
      const bool left = replay.Range(0, 2) == 0;
      const int y = replay.Range(top, top + dive::kBandHeight);
      const int x = replay.Range(-440, 440);
      const platform::GameObject& f = *w.fishLayer->children().at(fishIndex++);
      EXPECT_EQ(KindOf(f), kind);
      EXPECT_EQ(f.GetComponent<Fish>()->left, left);
      EXPECT_EQ(f.localPosition(), (platform::Vec3{static_cast<float>(x), static_cast<float>(y), 0}));
      top -= dive::kBandHeight;
    }
    for (int i = 0; i < dive::kBubblesPerRow; ++i) {
      // y comes before x here too; swapping them would hand each the other's number.
      const int y = replay.Range(dive::RowTop(row), -1000 - 1920 * row);
      const int x = replay.Range(-440, 440);
      const platform::GameObject& b = *w.bubbleLayer->children().at(bubbleIndex++);
      EXPECT_EQ(b.localPosition(), (platform::Vec3{static_cast<float>(x), static_cast<float>(y), -200}));
    }
  }
}

TEST(SeaPopulation, AShortLinePlacesNothing) {
  DiveWorld w;
  w.gm->PopulateSea(9);
  EXPECT_TRUE(w.fishLayer->children().empty());
  EXPECT_TRUE(w.bubbleLayer->children().empty());
  // Nine metres make no full row, so not even a template is asked for.
  EXPECT_TRUE(w.templates.requests.empty());
}

TEST(SeaPopulation, AMissingTemplateLeavesAGapWithOneErrorLineEach) {
  DiveWorld w;
  w.templates.missing = {"FishPrefab/fish1", "bubble_sea"};
  // Twenty metres make two rows: ten fish and four bubbles are asked for, and row 1 may draw kind
  // 1 or 2.
  w.gm->PopulateSea(20);

  // Row 0 is all kind 1, so only row 1's fish of kind 2 exist; no bubbles at all.
  for (const platform::GameObject* f : w.fishLayer->children()) {
    EXPECT_EQ(KindOf(*f), 2);
  }
  EXPECT_TRUE(w.bubbleLayer->children().empty());
  const auto misses = std::count(w.templates.requests.begin(), w.templates.requests.end(), "FishPrefab/fish1") +
                      std::count(w.templates.requests.begin(), w.templates.requests.end(), "bubble_sea");
  ASSERT_GE(misses, 9);  // five fish of row 0, four bubbles
  // The template source already logs each miss, so a second line from PopulateSea would break this
  // equality. A missing template is asked for again for each object, not just once.
  EXPECT_EQ(static_cast<long>(w.errors.size()), misses);
  for (const std::string& line : w.errors) {
    EXPECT_TRUE(line.find("FishPrefab/fish1") != std::string::npos || line.find("bubble_sea") != std::string::npos)
        << line;
  }
}

}  // namespace
}  // namespace game
