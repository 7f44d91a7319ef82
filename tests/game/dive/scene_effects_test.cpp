#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "dive_test_world.h"
#include "game/core/sound_mgr.h"
#include "game/dive/gaming_control.h"
#include "game/dive/loading_effect.h"
#include "game/dive/shuibo.h"
#include "game/dive/ui_effect.h"
#include "game/dive/xuanzhuan.h"
#include "game/dive/yg_parent.h"
#include "game/dive/yugou.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using testing::DiveWorld;

class SceneEffectsTest : public ::testing::Test {
 protected:
  SceneEffectsTest() { player = w.AddSoundPlayer(); }

  DiveWorld w;
  SoundMgr* player = nullptr;
};

TEST_F(SceneEffectsTest, TheHooksFullClipAloneIsPlayedAtHalfVolume) {
  EXPECT_EQ(SoundMgr::instance, player);
  PlaySound(4);
  PlaySound(18);
  PlaySound(4);
  PlaySound(4);
  // Taking the list in one go keeps the order of the calls, so entry 1 is clip 18 and the others
  // are clip 4.
  const auto played = w.audio.TakePlayed();
  ASSERT_EQ(played.size(), 4U);
  const float volumes[] = {0.5F, 1, 0.5F, 0.5F};
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_FLOAT_EQ(played[i].volume, volumes[i]) << "clip " << i;
  }
  EXPECT_EQ(played[1].clip, "sounds/clip18");
}

TEST_F(SceneEffectsTest, AClipOutsideTheTableIsRefusedWithALogLine) {
  PlaySound(21);
  PlaySound(-1);
  EXPECT_TRUE(w.audio.TakePlayed().empty());
  // One log line for each refused number, one above the table and one below zero.
  EXPECT_EQ(w.errors.size(), 2U);
}

TEST_F(SceneEffectsTest, APlayerGoneWithItsWorldIsNoLongerTheInstance) {
  {
    DiveWorld other;
    platform::GameObject* sound = other.world.CreateObject("Sound");
    other.world.AddComponent<SoundMgr>(*sound);
    other.world.Activate(*sound);
    // The player activated last takes over the shared instance from the fixture's player.
    EXPECT_NE(SoundMgr::instance, player);
  }
  // Torn down without hooks, as a quitting game does: nothing may call into it any more.
  EXPECT_EQ(SoundMgr::instance, nullptr);
  // With no instance set, the call has to return quietly; a crash here would fail the test.
  PlaySound(3);
}

TEST_F(SceneEffectsTest, APanelGrowsFromHalfSizeEveryTimeItOpens) {
  platform::GameObject* panel = w.world.CreateObject("Panel");
  w.world.AddComponent<UIeffect>(*panel);
  // Switched off before activation, so that the first SetActive(true) in the loop is a real
  // opening with its sound and growth.
  panel->SetActive(false);
  w.world.Activate(*panel);

  for (int opening = 0; opening < 2; ++opening) {
    panel->SetActive(true);
    EXPECT_EQ(w.TakeSounds(), (std::vector<int>{12}));
    w.Frames(18);
    EXPECT_NEAR(panel->localScale().x, 0.9F, 1e-4F) << "opening " << opening;
    EXPECT_NEAR(panel->localScale().z, 0.9F, 1e-4F) << "opening " << opening;
    panel->SetActive(false);
    // Closing puts the scale back at once, without a frame, which is why the second opening grows
    // from half size again.
    EXPECT_EQ(panel->localScale(), (platform::Vec3{0.5F, 0.5F, 0.5F}));
  }

  // Closed halfway through growing, it stays small until it opens again.
  panel->SetActive(true);
  w.Frames(5);
  panel->SetActive(false);
  // Longer than the 18 frames a full opening is given above, so growth still running after the
  // close would show up here.
  w.Frames(30);
  EXPECT_EQ(panel->localScale(), (platform::Vec3{0.5F, 0.5F, 0.5F}));
}

TEST_F(SceneEffectsTest, SpinningScrollingAndPulsing) {
  platform::GameObject* spinner = w.world.CreateObject("Spinner");
  w.world.AddComponent<Xuanzhuan>(*spinner)->zuo = false;
  platform::GameObject* water = w.world.CreateObject("Water");
  auto* image = w.world.AddComponent<platform::Image>(*water);
  // Starting just below 1 makes the offset wrap within the test: 30 frames add 0.03, and 1.0295
  // becomes 0.0295.
  image->textureOffset = {0.9995F, 0.25F};
  w.world.AddComponent<shuibo>(*water);
  platform::GameObject* mark = w.world.CreateObject("Loading");
  mark->SetLocalScale({0.8F, 0.8F, 0.8F});
  w.world.AddComponent<LoadingEffect>(*mark);
  for (platform::GameObject* o : {spinner, water, mark}) {
    w.world.Activate(*o);
  }

  w.Frames(30);
  // With zuo false the angle falls by one degree a frame.
  EXPECT_FLOAT_EQ(spinner->localEulerAngles().z, -30);
  // The texture offset wraps instead of growing without end; the other axis is left alone.
  EXPECT_NEAR(image->textureOffset.x, 0.0295F, 1e-4F);
  EXPECT_FLOAT_EQ(image->textureOffset.y, 0.25F);
  // One pulse takes 60 frames: 30 up from 0.8 to 1 and 30 back down.
  EXPECT_NEAR(mark->localScale().x, 1, 1e-3F);
  w.Frames(30);
  EXPECT_NEAR(mark->localScale().x, 0.8F, 1e-3F);
}

// From wherever a scene or a scenario puts it, the offset takes the very float the remainder gives.
TEST_F(SceneEffectsTest, TheWaterScrollWrapsAsTheRemainderDoes) {
  platform::GameObject* water = w.world.CreateObject("Water");
  auto* image = w.world.AddComponent<platform::Image>(*water);
  w.world.AddComponent<shuibo>(*water);
  w.world.Activate(*water);
  const float starts[] = {0,
                          -0.0F,
                          0.5F,
                          0.999F,
                          0.9995F,
                          1,
                          1.5F,
                          1.999F,
                          2,
                          2.5F,
                          -0.3F,
                          -1.5F,
                          123456.7F,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (const float start : starts) {
    image->textureOffset.x = start;
    w.Frames(1);
    const float expected = std::fmod(start + 0.001F, 1.0F);
    EXPECT_EQ(std::bit_cast<uint32_t>(image->textureOffset.x), std::bit_cast<uint32_t>(expected))
        << "from " << start << ": " << image->textureOffset.x << " against " << expected;
  }
}

TEST_F(SceneEffectsTest, TheDiveDisplayShowsTheCatchAgainstTheHooks) {
  platform::GameObject* hook = w.world.CreateObject("Hook");
  auto* yg = w.world.AddComponent<Yugou>(*hook);
  platform::GameObject* display = w.world.CreateObject("Dive");
  auto* text = w.world.AddComponent<platform::Text>(*display);
  auto* gc = w.world.AddComponent<GamingControl>(*display);
  gc->text = platform::Ref<platform::Text>(&w.world, display->handle(), text);
  gc->yg = platform::Ref<Yugou>(&w.world, hook->handle(), yg);
  gc->gm = platform::RefTo(*w.gm);
  w.world.Activate(*display);

  w.gm->set_HookNumber(3);
  w.Frames(1);
  EXPECT_EQ(text->text(), "0/3");
  yg->number = 2;
  w.gm->set_HookNumber(12);
  w.Frames(1);
  EXPECT_EQ(text->text(), "2/12");
  // A new number of hooks alone, with the catch and the text as they were, is shown too.
  w.gm->set_HookNumber(5);
  w.Frames(1);
  EXPECT_EQ(text->text(), "2/5");
  // So is the count, when something else wrote the text.
  text->SetText("-");
  w.Frames(1);
  EXPECT_EQ(text->text(), "2/5");
  // The widest counts there are still fit the text.
  yg->number = std::numeric_limits<int>::min();
  w.gm->set_HookNumber(std::numeric_limits<int>::min());
  w.Frames(1);
  EXPECT_EQ(text->text(), "-2147483648/-2147483648");
}

TEST_F(SceneEffectsTest, TheHookParentRidesAboveTheCameraWhileTheFingerIsDown) {
  platform::GameObject* cameraObject = w.world.CreateObject("Camera");
  w.world.AddComponent<platform::Camera>(*cameraObject)->main = true;
  cameraObject->SetLocalPosition({10, 3000, -50});
  platform::GameObject* holder = w.world.CreateObject("HookParent");
  auto* parent = w.world.AddComponent<YGparent>(*holder);
  holder->SetLocalPosition({1, 2, 3});
  for (platform::GameObject* o : {cameraObject, holder}) {
    w.world.Activate(*o);
  }

  // Nothing moves before the finger comes down.
  w.Frames(1);
  EXPECT_EQ(holder->position(), (platform::Vec3{1, 2, 3}));

  // The finger's pixels go on x as they are, not mapped to the canvas.
  w.pointer.QueuePointer(true, 270, 500);
  w.Frames(1);
  EXPECT_FLOAT_EQ(parent->x, 270);
  // The camera's position plus the finger's x, 2158 up and 100 in depth, which gives (280, 5158,
  // 50).
  EXPECT_EQ(holder->position(), (platform::Vec3{10 + 270, 3000 + 2158, -50 + 100}));

  // Lifted, the finger leaves the object and x where they were, even when the camera moves on.
  w.pointer.QueuePointerUp();
  cameraObject->SetLocalPosition({0, 0, 0});
  w.Frames(2);
  EXPECT_FLOAT_EQ(parent->x, 270);
  EXPECT_EQ(holder->position(), (platform::Vec3{280, 5158, 50}));
}

}  // namespace
}  // namespace game
