#include "app/sim/rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

constexpr float kHookY = -400;

TEST(ChooseTarget, TakesTheDearestFishComingTowardsTheHook) {
  struct Case {
    const char* what;
    std::vector<SeenFish> fish;
    double lookAhead;
    std::optional<size_t> expected;
  };
  const std::vector<Case> cases = {
      {"the dearest wins over a nearer cheap one",
       {{0, -200, 100, true}, {300, 600, 250, true}, {-100, 100, 150, true}},
       1920,
       1},
      {"of equal prices the nearest", {{0, 900, 200, true}, {100, 0, 200, false}, {0, 1200, 200, true}}, 1920, 1},
      {"fish already passed count for nothing", {{0, -401, 900, true}, {0, -300, 100, true}}, 1920, 1},
      {"beyond the look-ahead is out of reach", {{0, 2000, 900, true}, {0, 100, 100, true}}, 1920, 1},
      {"nothing in reach", {{0, -500, 100, true}, {0, 3000, 100, true}}, 1920, std::nullopt},
      {"an empty sea", {}, 1920, std::nullopt},
      {"the sunk bottle beats any fish in reach",
       {{0, 100, 2650, true}, {50, 900, kBottleWorth, true, false}},
       1920,
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseTarget(kHookY, c.fish, c.lookAhead), c.expected) << c.what;
  }
}

TEST(MeetingX, LeadsTheFishByItsSwimAndStaysWithinReach) {
  // 240 units above the hook at 12 a frame: the hook meets it in 20 frames, 20 units further on.
  EXPECT_FLOAT_EQ(MeetingX({100, -160, 200, true}, kHookY, 12), 80);
  EXPECT_FLOAT_EQ(MeetingX({100, -160, 200, false}, kHookY, 12), 120);
  EXPECT_FLOAT_EQ(MeetingX({530, 2000, 200, false}, kHookY, 12), 540);
  // A stopped sea (speed not known yet) aims at the fish itself.
  EXPECT_FLOAT_EQ(MeetingX({-30, 0, 200, true}, kHookY, 0), -30);
  // The sunk bottle lies still: the finger goes straight under it.
  EXPECT_FLOAT_EQ(MeetingX({100, -160, kBottleWorth, true, false}, kHookY, 12), 100);
}

TEST(ChooseUpgrade, CheapestBuysTheCheaperCoveredUpgrade) {
  Policy cheapest;
  cheapest.buy = BuyRule::Cheapest;
  struct Case {
    std::optional<double> line;
    std::optional<double> hooks;
    double coins;
    Upgrade expected;
  };
  const std::vector<Case> cases = {
      {720, 1250, 2000, Upgrade::Line},
      {1250, 720, 2000, Upgrade::Hooks},
      {720, 720, 720, Upgrade::Line},
      {720, 1250, 1000, Upgrade::Line},
      {1250, 720, 1000, Upgrade::Hooks},
      {720, 720, 719, Upgrade::None},
      {std::nullopt, 900, 1000, Upgrade::Hooks},
      {std::nullopt, std::nullopt, 1e9, Upgrade::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseUpgrade(cheapest, {c.line, c.hooks, c.coins, 100, 10}), c.expected)
        << "line " << c.line.value_or(-1) << " hooks " << c.hooks.value_or(-1) << " coins " << c.coins;
  }
}

TEST(ChooseUpgrade, RatioSavesForTheSideBehind) {
  Policy ratio;
  ratio.buy = BuyRule::Ratio;
  ratio.linePerHook = 1;
  // 4 rows against 5 hooks: the line is behind, and the cheap hook is not bought meanwhile.
  EXPECT_EQ(ChooseUpgrade(ratio, {2000, 500, 1000, 40, 5}), Upgrade::None);
  EXPECT_EQ(ChooseUpgrade(ratio, {2000, 500, 2000, 40, 5}), Upgrade::Line);
  // Level: the hooks come next.
  EXPECT_EQ(ChooseUpgrade(ratio, {500, 2000, 2500, 50, 5}), Upgrade::Hooks);
  // The line table at its end: hooks whatever the ratio says.
  EXPECT_EQ(ChooseUpgrade(ratio, {std::nullopt, 2000, 2500, 510, 60}), Upgrade::Hooks);
  // Two rows per hook.
  ratio.linePerHook = 2;
  EXPECT_EQ(ChooseUpgrade(ratio, {500, 500, 1000, 80, 5}), Upgrade::Line);

  Policy never;
  never.buy = BuyRule::Never;
  EXPECT_EQ(ChooseUpgrade(never, {1, 1, 1e9, 30, 3}), Upgrade::None);
}

TEST(VideoChance, AnOfferNotListedTakesTheDefault) {
  Policy p;
  p.videoChance = {{"default", 0.25}, {"settlement", 0.9}};
  EXPECT_DOUBLE_EQ(p.VideoChance("settlement"), 0.9);
  EXPECT_DOUBLE_EQ(p.VideoChance("cashClaim"), 0.25);
  p.videoChance = {{"settlement", 0.9}};
  EXPECT_DOUBLE_EQ(p.VideoChance("stamina"), 0);
}

}  // namespace
}  // namespace sim
