// The ad manager against the simulated SDK: the cool-down, the free-claims rule, the shared
// action slot, the money-claim fallback and the loading image.
#include "game/ads/ad_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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
    int millis;
    bool shown;
    int interCD;
  };
  const Case cases[] = {
      {30, 0, false, 30},
      {30, 999, false, 30},  // whole seconds only: a fraction never rounds up into the next one
      {-5, 0, false, -5},    // the device clock set back before the opening
      {31, 0, true, 31},
  };
  for (const Case& c : cases) {
    clock.Set({Epoch2020() + opened + c.clockSinceOpening, c.millis});
    EXPECT_EQ(RequestInterstitial(mgr, runs), c.shown) << c.clockSinceOpening << "." << c.millis;
    EXPECT_EQ(mgr.interCD, c.interCD) << c.clockSinceOpening << "." << c.millis;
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

// Each SDK event writes its one line, word for word and at its level, and only the reward and an
// interstitial's close run the pending action; every other event, failures included, leaves it.
TEST_F(ADMgrTest, EverySdkEventWritesItsLineAndOnlyRewardOrCloseRunsThePendingAction) {
  ADMgr& mgr = Launch();
  Frames(1);
  std::vector<std::pair<platform::LogLevel, std::string>> written;
  log.AddSink([&written](platform::LogOrigin /*origin*/, platform::LogLevel level, std::string_view line) {
    written.emplace_back(level, line);
  });

  const platform::AdError error{509, "No fill"};
  const platform::AdPlacement placement{"DefaultRewardedVideo", "Virtual Item", 1};
  const std::map<std::string, std::string> credits{{"credits", "5"}, {"totalCredits", "12"}};
  using Level = platform::LogLevel;
  struct Case {
    const char* event;
    std::function<void(ADMgr&)> deliver;
    const char* line;  // null: the event writes nothing
    Level level;
    bool runsAction;
  };
  const Case cases[] = {
      {"video opened", [](ADMgr& m) { m.OnRewardedVideoAdOpened(); }, "video 打开", Level::Error, false},
      {"video closed", [](ADMgr& m) { m.OnRewardedVideoAdClosed(); }, "video 关闭", Level::Error, false},
      {"video available", [](ADMgr& m) { m.OnRewardedVideoAvailabilityChanged(true); }, "getvide,True", Level::Error,
       false},
      {"video unavailable", [](ADMgr& m) { m.OnRewardedVideoAvailabilityChanged(false); }, "getvide,False",
       Level::Error, false},
      {"video started", [](ADMgr& m) { m.OnRewardedVideoAdStarted(); }, "video 开始播放", Level::Error, false},
      {"video ended", [](ADMgr& m) { m.OnRewardedVideoAdEnded(); }, "video 播放完毕", Level::Error, false},
      {"video rewarded", [&](ADMgr& m) { m.OnRewardedVideoAdRewarded(placement); }, "video 给予奖励", Level::Error,
       true},
      {"video show failed", [&](ADMgr& m) { m.OnRewardedVideoAdShowFailed(error); }, "video 不能播放，No fill",
       Level::Error, false},
      {"inter ready", [](ADMgr& m) { m.OnInterstitialAdReady(); }, "inter 准备显示", Level::Error, false},
      {"inter load failed", [&](ADMgr& m) { m.OnInterstitialAdLoadFailed(error); }, "inter 初始化失败", Level::Error,
       false},
      {"inter show succeeded", [](ADMgr& m) { m.OnInterstitialAdShowSucceeded(); }, "inter 即将打开", Level::Error,
       false},
      {"inter show failed", [&](ADMgr& m) { m.OnInterstitialAdShowFailed(error); }, "inter 无法展示,No fill",
       Level::Error, false},
      {"inter clicked", [](ADMgr& m) { m.OnInterstitialAdClicked(); }, "inter 点击", Level::Error, false},
      {"inter opened", [](ADMgr& m) { m.OnInterstitialAdOpened(); }, "inter 打开", Level::Error, false},
      {"inter closed", [](ADMgr& m) { m.OnInterstitialAdClosed(); }, "inter 关闭", Level::Error, true},
      {"offerwall available", [](ADMgr& m) { m.OnOfferwallAvailable(true); }, "canshowofferwall,True", Level::Error,
       false},
      {"offerwall unavailable", [](ADMgr& m) { m.OnOfferwallAvailable(false); }, "canshowofferwall,False", Level::Error,
       false},
      {"offerwall opened", [](ADMgr& m) { m.OnOfferwallOpened(); }, "offerwall 加载成功", Level::Error, false},
      {"offerwall show failed", [&](ADMgr& m) { m.OnOfferwallShowFailed(error); }, "offerwall 加载失败,No fill",
       Level::Error, false},
      {"offerwall credited", [&](ADMgr& m) { m.OnOfferwallAdCredited(credits); },
       "I got OfferwallAdCreditedEvent, current credits = 5totalCredits = 12", Level::Info, false},
      {"offerwall credits failed", [&](ADMgr& m) { m.OnGetOfferwallCreditsFailed(error); }, nullptr, Level::Info,
       false},
      {"offerwall closed", [](ADMgr& m) { m.OnOfferwallClosed(); }, "offerwall 关闭", Level::Error, false},
  };
  for (const Case& c : cases) {
    int runs = 0;
    mgr.todoAction = [&runs] { ++runs; };
    written.clear();
    c.deliver(mgr);
    if (c.line == nullptr) {
      EXPECT_TRUE(written.empty()) << c.event;
    } else {
      ASSERT_EQ(written.size(), 1U) << c.event;
      EXPECT_EQ(written[0].second, c.line) << c.event;
      EXPECT_EQ(written[0].first, c.level) << c.event;
    }
    EXPECT_EQ(runs, c.runsAction ? 1 : 0) << c.event;
    EXPECT_EQ(mgr.hasTodoAction(), !c.runsAction) << c.event;
  }
  EXPECT_FALSE(mgr.GetVideo);
  EXPECT_FALSE(mgr.CanShowOfferwall);
}

TEST_F(ADMgrTest, ATornDownWorldLeavesNoListenerBehind) {
  Launch();
  world.reset();
  EXPECT_EQ(ads.listenerCount(), 0U);
  EXPECT_EQ(ADMgr::instance, nullptr);
}

}  // namespace
}  // namespace game::ads_test
