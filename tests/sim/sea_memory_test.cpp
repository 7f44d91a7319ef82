#include "app/sim/sea_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "app/sim/policy.h"
#include "app/sim/sim_player.h"

namespace sim {
namespace {

constexpr double kLookAhead = 1920;
constexpr float kHookY = -400;

// Five things tracked in a dive: fish 0, 2 and 3 seen at heights within the sea, 1 never seen
// (a ticket, say), 4 seen at another sea scale.
class SeaMemoryTest : public ::testing::Test {
 protected:
  SeaMemoryTest() {
    memory.Forget(5);
    const std::vector<uint32_t> all = Things(memory.ToLookAt(true, 0, 1, kHookY, kLookAhead));  // everything at first
    EXPECT_EQ(all.size(), 5U);
    See(0, 3000);
    See(2, -2000);
    See(3, 9000);
    memory.sighting(4) = {true, Key(100, 2), 100, 0};
    for (uint32_t i : all) {
      memory.Looked(i);
    }
    memory.EndGlance();
  }

  // Every thing a glance is to look at, near or unfiled, in tracked order.
  static std::vector<uint32_t> Things(const SeaMemory::ToLook& toLook) {
    std::vector<uint32_t> out(toLook.unfiled.begin(), toLook.unfiled.end());
    for (const SeaMemory::Height& h : toLook.near) {
      out.push_back(h.index);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static HeightKey Key(float localY, float seaScale = 1) { return {seaScale, localY, 1, 0.5F, 90, 0, 0}; }
  // Seen with the sea at 0, its middle at `y`.
  void See(uint32_t i, float y) { memory.sighting(i) = {true, Key(y), y, 0}; }

  // Which things the glance looks at, in tracked order.
  std::vector<uint32_t> LookAt(float seaY, bool rigid = true, float scale = 1) {
    return Things(memory.ToLookAt(rigid, seaY, scale, kHookY, kLookAhead));
  }

  SeaMemory memory;
};

TEST_F(SeaMemoryTest, AGlanceLooksAtTheFishNearTheReachAndAtEverythingUnremembered) {
  struct Case {
    const char* what;
    float seaY;
    std::vector<uint32_t> looked;
  };
  // The reach runs from the hook (-400) to 1920 above it; the sea moving down brings fish up.
  const std::vector<Case> cases = {
      {"fish 0 above the reach by less than the margin", -1477, {0, 1, 4}},
      {"fish 0 above the reach by more than the margins", -1470, {1, 4}},
      {"fish 0 in reach", -2000, {0, 1, 4}},
      {"fish 0 just past the hook, within the margin", -3403, {0, 1, 4}},
      {"fish 0 past the hook by more than the margins", -3410, {1, 4}},
      {"nothing near", 5000, {1, 4}},
      {"fish 2 in reach", 2000, {1, 2, 4}},
      {"fish 3 in reach", -9000, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookAt(c.seaY), c.looked) << c.what;
    memory.EndGlance();
  }
}

TEST_F(SeaMemoryTest, ATurnedSeaOrANewScaleIsLookedAtWhole) {
  const std::vector<uint32_t> all{0, 1, 2, 3, 4};
  EXPECT_EQ(LookAt(5000, false), all) << "turned";
  memory.EndGlance();
  EXPECT_EQ(LookAt(5000), (std::vector<uint32_t>{1, 4})) << "straight again, the memory holds";
  memory.EndGlance();
  EXPECT_EQ(LookAt(5000, true, 2), all) << "scaled";
  memory.sighting(4) = {true, Key(100, 2), 200, 5000};
  memory.EndGlance();
  // Filed afresh at scale 2: fish 4 now, the others unremembered until seen at it.
  EXPECT_EQ(LookAt(1000, true, 2), (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST_F(SeaMemoryTest, AFishSeenAtANewHeightIsFiledThere) {
  for (uint32_t i : LookAt(-2000)) {
    if (i == 0) {
      See(0, 20'000);  // moved within the sea since
    }
    memory.Looked(i);
  }
  memory.EndGlance();
  EXPECT_EQ(LookAt(-2000), (std::vector<uint32_t>{1, 4}));
  memory.EndGlance();
  EXPECT_EQ(LookAt(-19'000), (std::vector<uint32_t>{0, 1, 4}));
}

// The whole player on the longest line: every glance made from memory, passing over the fish it
// need not look at, chooses exactly the fish a look at every fish chooses.
TEST(SeaMemoryPlayer, GlancesFromMemoryChooseWhatLookingAtEveryFishChooses) {
  Policy policy;
  policy.sessionsPerDay = {1, 1};
  policy.sessionMinutes = {600, 600};
  policy.thinkSeconds = 0.3;
  policy.buy = BuyRule::Never;
  policy.videoChance = {{"default", 0.0}};
  PlayerSetup setup;
  setup.days = 1;
  setup.assetsDir = HC_ASSETS_DIR;
  setup.startLineMetres = 510;
  setup.startHooks = 51;
  setup.checkGlances = true;
  SimPlayer player(policy, setup);
  const std::atomic<bool> stop{false};
  PlayCounters counters;
  std::vector<DayRow> days;
  PlayerRow marks;
  std::string error;
  ASSERT_TRUE(player.Run(days, marks, stop, &counters, error)) << error;
  EXPECT_GT(counters.dives.load(), 10U);
  EXPECT_EQ(player.glancesDiffering(), 0);
}

}  // namespace
}  // namespace sim
