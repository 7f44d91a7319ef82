// The ad manager against the simulated SDK: the cool-down, the free-claims rule, the shared
// action slot, the money-claim fallback and the loading image.
#include "game/ads/ad_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"

namespace game::ads_test {
namespace {

class ADMgrTest : public AdsWorld {
 protected:
  // A launched ad manager with no free claims left and an interstitial ready.
  ADMgr& LaunchForInterstitials() {
    store->SetInt("pzTimes", 0);
    ads.SetInterstitialFill(true);
    ADMgr& mgr = Launch();
    UntilInterstitialReady();
    return mgr;
  }

  // Shows an interstitial through the cool-down path and lets it open; returns whether it showed.
  bool RequestInterstitial(ADMgr& mgr, int& runs) {
    mgr.ShowInterstitialAd([&runs] { ++runs; });
    const bool shown = ads.onScreen().kind == platform::AdKind::Interstitial;
    Frames(1);
    return shown;
  }

  // Closes what is on screen and lets the close (and the reload it asks for) come through.
  void CloseAndReload() {
    ASSERT_TRUE(ads.Close());
    Frames(1);
    UntilInterstitialReady();
  }
};

TEST_F(ADMgrTest, CoolDownCountsWholeSecondsFromTheLastOpening) {
  ADMgr& mgr = LaunchForInterstitials();
  int runs = 0;
  // The first request after a launch is never held back.
  ASSERT_TRUE(RequestInterstitial(mgr, runs));
  const int opened = mgr.lastInterSecond;
  EXPECT_EQ(opened, static_cast<int>(clock.Now().seconds - Epoch2020()));
  CloseAndReload();
  EXPECT_EQ(runs, 1);

  struct Case {
    int64_t clockSinceOpening;
    bool shown;
    int interCD;
  };
  const Case cases[] = {
      {30, false, 30},
      {-5, false, -5},  // the device clock set back before the opening
      {31, true, 31},
  };
  for (const Case& c : cases) {
    SetClockSince2020(opened + c.clockSinceOpening);
    EXPECT_EQ(RequestInterstitial(mgr, runs), c.shown) << c.clockSinceOpening;
    EXPECT_EQ(mgr.interCD, c.interCD) << c.clockSinceOpening;
  }
  CloseAndReload();
  // Only the request that showed ran its action.
  EXPECT_EQ(runs, 2);
}

TEST_F(ADMgrTest, InterstitialWithoutActionRestartsTheCoolDown) {
  ADMgr& mgr = LaunchForInterstitials();
  mgr.ShowInterstitialAd();
  Frames(1);
  CloseAndReload();
  SetClockSince2020(mgr.lastInterSecond + 10);
  int runs = 0;
  EXPECT_FALSE(RequestInterstitial(mgr, runs));
  // And itself it obeys no cool-down.
  mgr.ShowInterstitialAd();
  EXPECT_EQ(ads.onScreen().kind, platform::AdKind::Interstitial);
}

TEST_F(ADMgrTest, FreeClaimsBlockBothInterstitialsWhateverIsReady) {
  store->SetInt("pzTimes", 1);
  ads.SetInterstitialFill(true);
  ADMgr& mgr = Launch();
  UntilInterstitialReady();
  EXPECT_EQ(mgr.getpingziTimes, 1);
  // Read once at creation: a later write shows from the next launch on.
  store->SetInt("pzTimes", 0);

  int runs = 0;
  EXPECT_FALSE(RequestInterstitial(mgr, runs));
  mgr.ShowInterstitialAd();
  EXPECT_EQ(ads.onScreen().kind, platform::AdKind::None);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_FALSE(mgr.hasTodoAction());
  EXPECT_EQ(runs, 0);
}

TEST_F(ADMgrTest, VideoClosedWithoutRewardLeavesItsActionForTheNextInterstitialClose) {
  ADMgr& mgr = LaunchForInterstitials();
  ads.SetRewardedAvailable(true);
  Frames(1);
  std::vector<std::string> ran;

  mgr.ShowRewardedVideo([&ran] { ran.emplace_back("video"); });
  Frames(1);
  ads.Close();
  Frames(1);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(mgr.hasTodoAction());

  // The interstitial without an action leaves the slot alone, and its close runs what is there.
  mgr.ShowInterstitialAd();
  Frames(1);
  CloseAndReload();
  EXPECT_EQ(ran, std::vector<std::string>{"video"});
  EXPECT_FALSE(mgr.hasTodoAction());

  // A rewarded video runs its action once, on the reward, before the close.
  mgr.ShowRewardedVideo([&ran] { ran.emplace_back("rewarded"); });
  Frames(1);
  ads.Finish();
  Frames(1);
  EXPECT_EQ(ran.back(), "rewarded");
  EXPECT_FALSE(mgr.hasTodoAction());
}

TEST_F(ADMgrTest, ARequestThatShowsWithAnActionReplacesTheAbandonedOne) {
  ADMgr& mgr = LaunchForInterstitials();
  ads.SetRewardedAvailable(true);
  Frames(1);
  std::vector<std::string> ran;
  mgr.ShowRewardedVideo([&ran] { ran.emplace_back("abandoned"); });
  Frames(1);
  ads.Close();
  Frames(1);

  int runs = 0;
  ASSERT_TRUE(RequestInterstitial(mgr, runs));
  CloseAndReload();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ran.empty());
}

TEST_F(ADMgrTest, MoneyClaimWithoutVideoAlternatesLoadingImageAndFallback) {
  ADMgr& mgr = Launch();
  int claims = 0;
  int fallbacks = 0;
  std::vector<bool> imageShown;
  for (int press = 0; press < 4; ++press) {
    mgr.GetMoneyShowRV([&claims] { ++claims; }, [&fallbacks] { ++fallbacks; });
    imageShown.push_back(loadImg->activeSelf());
    Seconds(6);
  }
  EXPECT_EQ(imageShown, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(fallbacks, 2);
  EXPECT_EQ(mgr.RVtimes, 1);

  // With a video the claim waits for the reward; the fallback is not touched.
  ads.SetRewardedAvailable(true);
  Frames(1);
  mgr.GetMoneyShowRV([&claims] { ++claims; }, [&fallbacks] { ++fallbacks; });
  Frames(1);
  EXPECT_EQ(claims, 0);
  ads.Finish();
  Frames(1);
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(fallbacks, 2);
}

TEST_F(ADMgrTest, LoadingImageStaysFiveSecondsUnlessAVideoIsThereAtItsCheck) {
  ADMgr& mgr = Launch();
  int runs = 0;
  mgr.ShowRewardedVideo([&runs] { ++runs; });
  EXPECT_TRUE(loadImg->activeSelf());
  // A video that turns up during the wait does not cut it short, nor does it show.
  Seconds(1);
  ads.SetRewardedAvailable(true);
  Seconds(3.9);
  EXPECT_TRUE(loadImg->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(loadImg->activeSelf());
  EXPECT_EQ(ads.onScreen().kind, platform::AdKind::None);
  EXPECT_FALSE(mgr.hasTodoAction());

  // A video available when the routine checks: the image goes again at once.
  world->StartRoutine(mgr, mgr.LoadingImage());
  EXPECT_FALSE(loadImg->activeSelf());
  EXPECT_EQ(runs, 0);
}

TEST_F(ADMgrTest, FailedLoadsRetryOnLaterFramesUntilFillReturns) {
  store->SetInt("pzTimes", 0);
  ADMgr& mgr = Launch();
  Frames(10);
  EXPECT_FALSE(ads.IsInterstitialReady());
  ads.SetInterstitialFill(true);
  UntilInterstitialReady();
  int runs = 0;
  EXPECT_TRUE(RequestInterstitial(mgr, runs));
}

TEST_F(ADMgrTest, LifecycleWiresTheSdkAndTheVideoFlag) {
  ads.SetRewardedAvailable(true);
  ADMgr& mgr = Launch();
  EXPECT_EQ(ADMgr::instance, &mgr);
  EXPECT_TRUE(ads.initialised());
  EXPECT_EQ(ads.listenerCount(), 1U);
  EXPECT_EQ(mgr.getpingziTimes, 3);

  Frames(1);
  EXPECT_TRUE(mgr.GetVideo);
  ads.SetRewardedAvailable(false);
  Frames(1);
  EXPECT_FALSE(mgr.GetVideo);

  world->Pause(true);
  EXPECT_TRUE(ads.paused());
  world->Pause(false);
  EXPECT_FALSE(ads.paused());

  mgr.ExitApp();
  EXPECT_TRUE(world->quitRequested());
  EXPECT_EQ(world->exitCode(), 0);
  world->Quit();
  EXPECT_EQ(ads.listenerCount(), 0U);

  // The key is a setting that the registry only ever shows masked.
  const platform::TypeInfo* type = registry.Find("ADMgr");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->FindField("appKey")->get(mgr), "********");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(settings.adAppKey), std::string::npos) << line;
  }
}

TEST_F(ADMgrTest, ATornDownWorldLeavesNoListenerBehind) {
  Launch();
  world.reset();
  EXPECT_EQ(ads.listenerCount(), 0U);
  EXPECT_EQ(ADMgr::instance, nullptr);
}

}  // namespace
}  // namespace game::ads_test
