/*
 * Checks the parts a scratch card is dealt from and how it is uncovered. Positions map to symbols,
 * a shuffle reorders the cells and resets their flags, and an icon group is drawn that differs
 * from the last one. Scratching then sets two flags per cell until the card is finished. The
 * random tests use fixed seeds and many draws, so they can check whole sets of outcomes and still
 * repeat exactly.
 */
#include "game/scratch/card_deal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

#include "game/scratch/is_icon_showed.h"
#include "platform/services/random.h"

namespace game::scratch {
namespace {

TEST(NumberTextTest, GroupsWholeUnitsAndLeavesNearZeroEmpty) {
  struct TextCase {
    float value;
    const char* expected;
  };
  // A half goes away from zero (0.5 gives 1), and rounding comes before grouping, so 999.6 gains a
  // comma. Zero itself is written out, while other values that round to zero give an empty text.
  const std::vector<TextCase> cases = {
      {0, "0"},
      {-0.0F, "0"},
      {0.1F, ""},
      {0.49F, ""},
      {-0.3F, ""},
      {0.5F, "1"},
      {1.5F, "2"},
      {720, "720"},
      {999.6F, "1,000"},
      {1000, "1,000"},
      {500000, "500,000"},
      {1000000, "1,000,000"},
      {12345678, "12,345,678"},
      {-1500, "-1,500"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FormatNumberText(c.value), c.expected) << c.value;
  }
}

TEST(PlacementTest, TwoBigPrizesFiveSymbolsOneRepeatAndThePrize) {
  platform::Random random(3);
  for (int position = 0; position < 7; ++position) {
    // Positions 0 and 1 share symbol 0, then 2 to 6 give symbols 1 to 5.
    const int expected = position <= 1 ? 0 : position - 1;
    EXPECT_EQ(SymbolForPosition(position, random), expected) << "position " << position;
  }
  // Position 8 is the last of nine cells; higher positions give the prize cell too.
  for (int position : {8, 9, 15}) {
    EXPECT_EQ(SymbolForPosition(position, random), kPrizeCell) << "position " << position;
  }
  std::set<int> repeats;
  for (int n = 0; n < 500; ++n) {
    repeats.insert(SymbolForPosition(7, random));
  }
  EXPECT_EQ(repeats, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(ShuffleTest, ClearsEveryFlagAndKeepsThemByPosition) {
  platform::Random random(11);
  std::vector<int> cells(9);
  std::iota(cells.begin(), cells.end(), 0);
  std::vector<IsIconShowed> flags(9, IsIconShowed{true, true});
  flags[4] = {true, false};
  ShuffleCells(cells, flags, random);
  for (size_t i = 0; i < flags.size(); ++i) {
    EXPECT_FALSE(flags[i].H || flags[i].V) << "position " << i;
  }
  // Sorting shows that the shuffle only reorders: no cell is lost or doubled.
  std::vector<int> sorted = cells;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Every order of three cells comes up about equally often: a draw in [0, i) instead of [0, i]
// would only ever give the two rotations.
TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
  platform::Random random(5);
  std::map<std::vector<int>, int> seen;
  const int shuffles = 6000;
  for (int n = 0; n < shuffles; ++n) {
    // Each shuffle starts from the same order, so the counts measure one shuffle and not a chain
    // of them.
    std::vector<int> cells = {0, 1, 2};
    std::vector<IsIconShowed> flags(3);
    ShuffleCells(cells, flags, random);
    ++seen[cells];
  }
  ASSERT_EQ(seen.size(), 6U);
  for (const auto& [order, count] : seen) {
    // About 1000 each; the standard deviation of such a count is near 29, so 120 allows about four
    // of them.
    EXPECT_NEAR(count, shuffles / 6, 120) << order[0] << order[1] << order[2];
  }
}

TEST(IconGroupTest, NeverRepeatsThePreviousGroup) {
  platform::Random random(9);
  std::set<int> firstDeals;
  for (int n = 0; n < 2000; ++n) {
    // -1 matches no group, so a first deal may give any of them.
    firstDeals.insert(DrawIconGroup(-1, kGroupCount, random));
  }
  EXPECT_EQ(firstDeals.size(), static_cast<size_t>(kGroupCount));
  EXPECT_EQ(*firstDeals.begin(), 0);
  EXPECT_EQ(*firstDeals.rbegin(), kGroupCount - 1);

  int last = -1;
  std::set<int> later;
  for (int n = 0; n < 5000; ++n) {
    const int group = DrawIconGroup(last, kGroupCount, random);
    ASSERT_NE(group, last) << "deal " << n;
    later.insert(group);
    last = group;
  }
  EXPECT_EQ(later.size(), static_cast<size_t>(kGroupCount));
  // Two groups simply alternate; a single group cannot be avoided and comes back.
  EXPECT_EQ(DrawIconGroup(0, 2, random), 1);
  EXPECT_EQ(DrawIconGroup(0, 1, random), 0);
}

TEST(RevealTest, ACellNeedsBothSensorsAndTheCardEveryCell) {
  std::vector<IsIconShowed> flags(3);
  EXPECT_EQ(MarkRevealed(flags, 0, true), Reveal::CellFlag);
  EXPECT_EQ(MarkRevealed(flags, 0, true), Reveal::AlreadySet);
  EXPECT_EQ(MarkRevealed(flags, 1, true), Reveal::CellFlag);
  EXPECT_EQ(MarkRevealed(flags, 2, true), Reveal::CellFlag);
  EXPECT_EQ(MarkRevealed(flags, 2, false), Reveal::CellFlag);
  EXPECT_EQ(MarkRevealed(flags, 1, false), Reveal::CellFlag);
  // Horizontal everywhere is not enough; the last vertical finishes the card, and only once.
  EXPECT_EQ(MarkRevealed(flags, 0, false), Reveal::CardFinished);
  EXPECT_EQ(MarkRevealed(flags, 0, false), Reveal::AlreadySet);
  // An index outside the list gets the same answer as a flag already set.
  EXPECT_EQ(MarkRevealed(flags, 3, true), Reveal::AlreadySet);
  EXPECT_EQ(MarkRevealed(flags, -1, false), Reveal::AlreadySet);
}

}  // namespace
}  // namespace game::scratch
