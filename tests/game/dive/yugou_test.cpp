#include "game/dive/yugou.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dive_test_world.h"
#include "game/core/sound_mgr.h"
#include "game/dive/dive_rules.h"
#include "platform/physics2d/capsule_collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"

namespace game {
namespace {

using testing::DiveWorld;

// The hook in its place under the view, with its line, line end, splash and the sound player.
class YugouTest : public ::testing::Test {
 protected:
  YugouTest() {
    platform::World& world = w.world;
    platform::GameObject* root = world.CreateObject("HookRoot", w.view);
    hook = world.CreateObject("Hook", root);
    auto* capsule = world.AddComponent<platform::CapsuleCollider2D>(*hook);
    capsule->SetIsTrigger(true);
    capsule->SetEnabled(false);  // idle until the ascent, as the scene builds it
    yg = world.AddComponent<Yugou>(*hook);
    lineend = world.CreateObject("LineEnd", root);
    platform::GameObject* lineObject = world.CreateObject("Line", root);
    line = world.AddComponent<platform::LineRenderer>(*lineObject);
    line->SetPositionCount(2);
    platform::GameObject* splash = world.CreateObject("Splash", hook);
    particles = world.AddComponent<platform::ParticleSystem>(*splash);
    yg->line = platform::Ref<platform::LineRenderer>(&world, lineObject->handle(), line);
    yg->lineend = lineend->ref();
    yg->effect = splash->ref();

    w.AddSoundPlayer();
    world.Activate(*root);

    w.gm->set_HookNumber(3);
    w.gm->yg = platform::Ref<Yugou>(&world, hook->handle(), yg);
    w.gm->start = true;
    yg->InitBeizhua();
  }

  // Something swimming near the hook: a fish of `kind`, a ticket, or an object without Fish.
  platform::Collider2D& Thing(const std::string& name, bool withFish, Fish::fishType type = Fish::fishType::fish) {
    platform::GameObject* o = w.world.CreateObject(name, w.fishLayer);
    w.world.AddComponent<platform::RectTransform>(*o);
    auto* box = w.world.AddComponent<platform::BoxCollider2D>(*o);
    if (withFish) {
      w.world.AddComponent<Fish>(*o)->type = type;
    }
    w.world.Activate(*o);
    o->SetLocalPosition({300, -5000, 0});
    return *box;
  }

  static Fish& FishOf(platform::Collider2D& c) { return *c.gameObject().GetComponent<Fish>(); }

  DiveWorld w;
  platform::GameObject* hook = nullptr;
  platform::GameObject* lineend = nullptr;
  Yugou* yg = nullptr;
  platform::LineRenderer* line = nullptr;
  platform::ParticleSystem* particles = nullptr;
};

TEST_F(YugouTest, CreationBuildsTheFanTable) {
  for (int k = 0; k < Yugou::kFanEntries; ++k) {
    EXPECT_FLOAT_EQ(yg->tempx[static_cast<size_t>(k)], dive::FanAngle(k));
  }
}

TEST_F(YugouTest, FishHangFannedOutUntilTheHooksAreFull) {
  std::vector<platform::Collider2D*> fish;
  for (int i = 0; i < 4; ++i) {
    fish.push_back(&Thing("fish" + std::to_string(i + 1), true));
    FishOf(*fish.back()).price = 100 + 50 * i;
  }
  for (platform::Collider2D* f : fish) {
    yg->OnTriggerEnter(*f);
  }

  EXPECT_EQ(yg->number, 3);
  ASSERT_EQ(yg->beizhua.size(), 3U);
  const float angles[] = {-90, -75, -105};
  for (size_t i = 0; i < 3; ++i) {
    platform::GameObject& caught = fish[i]->gameObject();
    EXPECT_EQ(yg->beizhua[i].get(), &caught);
    EXPECT_TRUE(FishOf(*fish[i]).beizhua());
    EXPECT_EQ(caught.position(), hook->position());
    EXPECT_FLOAT_EQ(caught.localEulerAngles().z, angles[i]);
  }
  // The fourth fish finds the hooks full: not marked, not moved.
  EXPECT_FALSE(FishOf(*fish[3]).beizhua());
  EXPECT_EQ(fish[3]->gameObject().localPosition().x, 300);
  // The last catch draws on top of the sea.
  EXPECT_EQ(w.fishLayer->children().back(), &fish[2]->gameObject());
  EXPECT_EQ(w.TakeSounds(), (std::vector<int>{18, 18, 18}));
  EXPECT_EQ(particles->playCount(), 3);
}

TEST_F(YugouTest, EveryCoinFishGetsAScorePopupThatGoesAway) {
  platform::Collider2D& f = Thing("fish2", true);
  FishOf(f).price = 150;
  const platform::Vec3 touchedAt = f.gameObject().position();
  yg->OnTriggerEnter(f);

  ASSERT_EQ(w.view->children().back()->name(), "jinbidi");
  platform::GameObject* popup = w.view->children().back();
  const platform::Ref<platform::GameObject> popupRef = popup->ref();
  EXPECT_EQ(popup->GetComponentInChildren<platform::Text>(true)->text(), "150");
  // It shows where the fish was touched, before the fish is pulled onto the hook.
  EXPECT_EQ(popup->position(), touchedAt);
  EXPECT_EQ(popup->localScale(), (platform::Vec3{0, 0, 0}));
  w.Frames(30);
  EXPECT_EQ(popupRef->localScale(), (platform::Vec3{2, 2, 2}));
  w.Frames(6);
  EXPECT_FALSE(popupRef);
}

TEST_F(YugouTest, TheBottleHangsWithoutTakingAHookAndSpecialCatchesChime) {
  platform::Collider2D& bottle = Thing("shuixiaping", false);
  yg->OnTriggerEnter(bottle);
  EXPECT_EQ(yg->number, 0);
  EXPECT_EQ(yg->caughtCount(), 1);
  EXPECT_EQ(w.TakeSounds(), (std::vector<int>{19, 18}));

  platform::Collider2D& ticket = Thing("ticket", true, Fish::fishType::ticket);
  yg->OnTriggerEnter(ticket);
  EXPECT_EQ(yg->number, 1);
  // A ticket is not marked caught: it keeps its own swimming and the hook pulls it back every frame.
  EXPECT_FALSE(FishOf(ticket).beizhua());
  EXPECT_EQ(w.TakeSounds(), (std::vector<int>{19, 18}));
  EXPECT_TRUE(w.view->children().back()->name() != "jinbidi");

  // Once the hooks are full even the bottle is left where it floats.
  w.gm->set_HookNumber(1);
  platform::Collider2D& late = Thing("shuixiaping", false);
  yg->OnTriggerEnter(late);
  EXPECT_EQ(yg->caughtCount(), 2);
  EXPECT_EQ(late.gameObject().localPosition().x, 300);
  EXPECT_TRUE(w.TakeSounds().empty());
}

TEST_F(YugouTest, DuringTheDescentAFishIsOnlyMarked) {
  w.gm->start = false;
  platform::Collider2D& f = Thing("fish1", true);
  yg->OnTriggerEnter(f);
  EXPECT_TRUE(FishOf(f).beizhua());
  EXPECT_EQ(yg->number, 0);
  EXPECT_TRUE(yg->beizhua.empty());
  EXPECT_TRUE(w.TakeSounds().empty());
}

TEST_F(YugouTest, SomethingAlreadyOnTheHookIsNotCaughtTwice) {
  platform::Collider2D& f = Thing("fish1", true);
  yg->OnTriggerEnter(f);
  yg->OnTriggerEnter(f);
  EXPECT_EQ(yg->number, 1);
  EXPECT_EQ(yg->caughtCount(), 1);
}

TEST_F(YugouTest, CatchesPastTheFanTableCarryThePatternOn) {
  w.gm->set_HookNumber(60);
  for (int i = 0; i < 52; ++i) {
    yg->OnTriggerEnter(Thing("fish1", true));
  }
  ASSERT_EQ(yg->caughtCount(), 52);
  EXPECT_FLOAT_EQ(yg->beizhua[49]->localEulerAngles().z, dive::FanAngle(50));
  EXPECT_FLOAT_EQ(yg->beizhua[51]->localEulerAngles().z, dive::FanAngle(52));
}

TEST_F(YugouTest, FollowsTheFingerBetweenTheScreenEdgesAndKeepsItsPlace) {
  w.view->SetLocalPosition({0, 5000, 0});
  struct Step {
    float fingerX;  // screen pixels; negative: finger lifted
    float hookX;
  };
  for (const Step s : {Step{0, -540}, Step{1080, 540}, Step{810, 270}, Step{-1, 270}}) {
    if (s.fingerX >= 0) {
      w.pointer.QueuePointer(true, s.fingerX, 500);
    } else {
      w.pointer.QueuePointerUp();
    }
    w.Frames(1);
    EXPECT_FLOAT_EQ(yg->x, s.hookX) << "finger at " << s.fingerX;
    // The hook sits 400 below the screen centre whatever the view offset.
    EXPECT_EQ(hook->localPosition(), (platform::Vec3{s.hookX, -400 - 5000, 0}));
    EXPECT_FLOAT_EQ(hook->position().y, -400);
  }
}

TEST_F(YugouTest, TheCatchAndTheLineFollowTheHook) {
  platform::Collider2D& f = Thing("fish1", true);
  yg->OnTriggerEnter(f);
  w.pointer.QueuePointer(true, 1080, 500);
  w.Frames(2);
  const platform::Vec3 at = hook->position();
  EXPECT_EQ(f.gameObject().position(), at);
  EXPECT_EQ(line->GetPosition(0), (at + platform::Vec3{-0.1F, 0.25F, 0}));

  // The line end trails behind the hook, closing a thirtieth of the gap each frame.
  const platform::Vec3 endBefore = lineend->position();
  EXPECT_NE(endBefore, (at + platform::Vec3{0, 9, 0}));
  w.Frames(300);
  const platform::Vec3 endAfter = lineend->position();
  EXPECT_NEAR(endAfter.x, at.x, 0.5F);
  EXPECT_NEAR(endAfter.y, at.y + 9, 0.5F);
  // Only one trailing move is ever alive.
  EXPECT_LE(w.tweens.activeCount(), 2U);
}

// The hook holds its catch without looking at it again while nothing writes it: each way of writing
// it must be seen, a catch swapped for another of the same count included.
TEST_F(YugouTest, TheHookHangsTheCatchAsWrittenHoweverItIsWritten) {
  using Items = CaughtList::Items;
  const std::vector<std::pair<std::string, std::function<void(Yugou&, const Items&)>>> writers = {
      {"the driver's setter", [](Yugou& hook, const Items& catchList) { hook.SetBeizhua(catchList); }},
      {"assignment", [](Yugou& hook, const Items& catchList) { hook.beizhua = catchList; }},
      {"cleared and added to",
       [](Yugou& hook, const Items& catchList) {
         hook.beizhua.clear();
         for (const auto& caught : catchList) {
           hook.beizhua.push_back(caught);
         }
       }},
  };
  for (const auto& [how, write] : writers) {
    SCOPED_TRACE(how);
    platform::Collider2D& first = Thing("first", true);
    platform::Collider2D& second = Thing("second", false);  // nothing of its own moves it
    yg->OnTriggerEnter(first);
    w.pointer.QueuePointer(true, 1080, 500);
    w.Frames(2);
    ASSERT_EQ(first.gameObject().position(), hook->position());

    write(*yg, {second.gameObject().ref()});
    const platform::Vec3 left = first.gameObject().position();
    w.pointer.QueuePointer(true, 200, 500);
    w.Frames(2);
    EXPECT_EQ(second.gameObject().position(), hook->position());
    EXPECT_EQ(first.gameObject().position(), left);

    yg->InitBeizhua();
    w.world.Destroy(first.gameObject());
    w.world.Destroy(second.gameObject());
    w.Frames(2);
  }
}

TEST_F(YugouTest, ACatchDestroyedOnTheHookIsLetGoAndWhatTakesItsPlaceInTheSeaStaysPut) {
  platform::Collider2D& kept = Thing("fish1", true);
  platform::Collider2D& gone = Thing("fish2", true);
  yg->OnTriggerEnter(kept);
  yg->OnTriggerEnter(gone);
  w.Frames(1);
  w.world.Destroy(gone.gameObject());
  w.Frames(2);  // destroyed at the end of the first frame, its memory given back at the next

  // Made where the destroyed catch was, most likely in its very memory.
  platform::GameObject* newcomer = w.world.CreateObject("fish3", w.fishLayer);
  w.world.Activate(*newcomer);
  newcomer->SetLocalPosition({300, -5000, 0});
  w.pointer.QueuePointer(true, 1080, 500);
  w.Frames(2);
  EXPECT_EQ(newcomer->localPosition(), (platform::Vec3{300, -5000, 0}));
  EXPECT_EQ(kept.gameObject().position(), hook->position());
  EXPECT_EQ(yg->beizhua[1].get(), nullptr);
}

TEST_F(YugouTest, WithARodTipTheLineRunsFromItOrFromTheTopOfTheScreenWhileItIsOutOfView) {
  platform::GameObject* tip = w.world.CreateObject("RodTip", w.view);
  w.world.Activate(*tip);
  yg->rodTip = tip->ref();
  struct Case {
    float tipY;  // the rod tip's height in the view, the view resting at 0
    float lineTopY;
  };
  // The screen's top edge is 960 above its centre; the line comes down from just above it.
  const Case cases[] = {{300, 300}, {1000, 1000}, {5000, 1000}};
  for (const Case& c : cases) {
    tip->SetLocalPosition({-158, c.tipY, 0});
    w.Frames(1);
    const platform::Vec3 at = hook->position();
    EXPECT_EQ(line->GetPosition(0), (at + platform::Vec3{-0.1F, 0.25F, 0})) << c.tipY;
    EXPECT_EQ(line->GetPosition(1), (platform::Vec3{-158, c.lineTopY, 0})) << c.tipY;
  }
}

}  // namespace
}  // namespace game
