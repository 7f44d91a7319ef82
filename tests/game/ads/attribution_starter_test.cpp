/*
 * Checks that the starter component initialises the conversion tracker in the start phase, passing
 * on the callback object from the fixture's settings and logging nothing.
 */
#include "game/ads/attribution_starter.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"

namespace game::ads_test {
namespace {

class AttributionStarterTest : public AdsWorld {};

TEST_F(AttributionStarterTest, SceneStartInitialisesTheTrackerFromTheSettings) {
  platform::GameObject* object = world->CreateObject("Attribution");
  world->AddComponent<AttributionStarter>(*object);
  world->Activate(*object);
  // Activation alone must not initialise it; the start phase does.
  EXPECT_FALSE(conversions.initialised());
  world->RunStartPhase();

  EXPECT_TRUE(conversions.initialisedWithSetKey());
  EXPECT_EQ(conversions.appId(), "com.tidereel.hookcaster");
  EXPECT_EQ(conversions.callbackObject(), "AttributionCallbacks");
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace game::ads_test
