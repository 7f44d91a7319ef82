/*
 * Checks that a fish's remembered height can stand in for a fresh measurement. A Sighting holds
 * the key, the measured middle and the sea's height at that moment; SurelyOutOfReach shifts the
 * middle by the sea's movement since and compares it with the hook and the look-ahead. It may
 * answer true only when the fish is certainly out of reach, so a changed key or a near miss must
 * give false. The first test feeds it plain numbers, the others real transforms.
 */
#include "app/sim/sighting.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/rect_transform.h"
#include "tests/platform/scene/test_components.h"

namespace sim {
namespace {

constexpr double kLookAhead = 1920;

TEST(SurelyOutOfReach, OnlyAFishThatTheSeaCannotHaveBroughtNearIsPassedOver) {
  const HeightKey key{1, -5000, 1.3F, 0.5F, 100, 0, 0};
  // Each copy differs from the key in one field. With the sea still at 0 the unchanged key is
  // passed over, so only the mismatch can turn the answer to false.
  HeightKey tilted = key;
  tilted.tiltZ = 15;
  HeightKey moved = key;
  moved.localY = -4000;
  // Seen 5000 above the hook with the sea at 0.
  const Sighting far{true, key, 4600, 0};
  struct Case {
    const char* what;
    Sighting last;
    HeightKey now;
    float seaY;
    bool passedOver;
  };
  // The hook is at -400. With the sea at -3080 the middle is 4600 - 3080 = 1520, exactly 1920
  // above the hook; at -3078 it is 1922, over by 2 but within the margin. At -5010 it is 10 below
  // the hook and passed over.
  const std::vector<Case> cases = {
      {"still far above", far, key, 0, true},
      {"the sea has brought it just inside the look-ahead", far, key, -3080, false},
      {"within the rounding margin of the look-ahead", far, key, -3078, false},
      {"past the hook by more than the margin", far, key, -5010, true},
      {"level with the hook", far, key, -5000, false},
      {"never seen", Sighting{}, key, 0, false},
      {"tilted since", far, tilted, 0, false},
      {"moved within the sea since", far, moved, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SurelyOutOfReach(c.last, c.now, c.seaY, -400, kLookAhead), c.passedOver) << c.what;
  }
}

// A fish in a sea layer that scrolls by whole screens, as a dive's view does.
class SightingTest : public ::testing::Test, public scene_test::WorldFixtureBase {
 protected:
  SightingTest() {
    sea = world.CreateObject("Sea", nullptr);
    fish = world.CreateObject("fish3", sea);
    rect = world.AddComponent<platform::RectTransform>(*fish);
    rect->size = {180, 90};
    // The pivot is on the left edge at half height, so a half turn about the vertical axis swings
    // the fish to the other side without moving its middle up or down.
    rect->pivot = {0, 0.5F};
    fish->SetLocalScale({1.3F, 1.3F, 1.3F});
    fish->SetLocalPosition({120, -61'377, 0});
    world.Activate(*sea);
  }

  float MiddleY() const {
    platform::Vec2 min;
    platform::Vec2 max;
    rect->WorldBounds(min, max);
    return (min.y + max.y) / 2;
  }

  platform::GameObject* sea = nullptr;
  platform::GameObject* fish = nullptr;
  platform::RectTransform* rect = nullptr;
};

TEST_F(SightingTest, TheRememberedHeightFollowsTheSeaWhateverTheFishDoesSideways) {
  float seaY = 0;
  float scaleY = 0;
  ASSERT_TRUE(SeaHeight(*sea, seaY, scaleY));
  const Sighting seen{true, FishHeightKey(*fish, *rect, scaleY), MiddleY(), seaY};
  for (float viewY : {12.0F, 20'000.0F, 59'987.0F, 61'012.0F}) {
    sea->SetLocalPosition({0, viewY, 0});
    fish->SetLocalEulerAngles({0, 180, 0});  // turned round: only its sideways extent changes
    fish->SetLocalPosition({-300, fish->localPosition().y, 0});
    ASSERT_TRUE(SeaHeight(*sea, seaY, scaleY));
    const HeightKey now = FishHeightKey(*fish, *rect, scaleY);
    ASSERT_EQ(seen.key, now);
    // Wherever the measured middle stands against a hook, the remembered one says "out of reach"
    // only when the measured one is out of reach too.
    for (float offset : {-1.0F, 0.0F, 0.5F, 1920.0F, 1920.5F, 1921.0F}) {
      // The subtraction can round in float, so the distance is worked out again from hookY instead
      // of trusting the offset.
      const float hookY = MiddleY() - offset;
      const float ahead = MiddleY() - hookY;
      if (SurelyOutOfReach(seen, now, seaY, hookY, kLookAhead)) {
        EXPECT_TRUE(ahead <= 0 || ahead > kLookAhead) << viewY << " " << offset;
      }
    }
    // At 3000 above the hook the fish is 1080 beyond the look-ahead. Without this check, a
    // function that always answered false would pass the loop above.
    EXPECT_TRUE(SurelyOutOfReach(seen, now, seaY, MiddleY() - 3000, kLookAhead));
  }
}

TEST_F(SightingTest, ATurnedSeaLayerIsNotRemembered) {
  sea->SetLocalEulerAngles({0, 0, 30});
  float seaY = 0;
  float scaleY = 0;
  EXPECT_FALSE(SeaHeight(*sea, seaY, scaleY));
}

}  // namespace
}  // namespace sim
