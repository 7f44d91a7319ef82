// The simulated ad network: what each call reports, in which order, and on which pump.
#include "platform/ads/ad_mediation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/random.h"

namespace platform {
namespace {

// Writes every event as a short word, so a test compares one list.
class RecordingListener : public AdListener {
 public:
  std::vector<std::string> seen;

  void OnRewardedVideoAdOpened() override { seen.emplace_back("rv.opened"); }
  void OnRewardedVideoAdClosed() override { seen.emplace_back("rv.closed"); }
  void OnRewardedVideoAvailabilityChanged(bool a) override { seen.push_back(a ? "rv.available" : "rv.unavailable"); }
  void OnRewardedVideoAdStarted() override { seen.emplace_back("rv.started"); }
  void OnRewardedVideoAdEnded() override { seen.emplace_back("rv.ended"); }
  // The placement name is part of the word, so a test also sees which placement was rewarded.
  void OnRewardedVideoAdRewarded(const AdPlacement& p) override { seen.push_back("rv.rewarded:" + p.name); }
  void OnRewardedVideoAdShowFailed(const AdError& /*e*/) override { seen.emplace_back("rv.showFailed"); }
  void OnInterstitialAdReady() override { seen.emplace_back("in.ready"); }
  void OnInterstitialAdLoadFailed(const AdError& /*e*/) override { seen.emplace_back("in.loadFailed"); }
  void OnInterstitialAdShowSucceeded() override { seen.emplace_back("in.showSucceeded"); }
  void OnInterstitialAdShowFailed(const AdError& /*e*/) override { seen.emplace_back("in.showFailed"); }
  void OnInterstitialAdClicked() override { seen.emplace_back("in.clicked"); }
  void OnInterstitialAdOpened() override { seen.emplace_back("in.opened"); }
  void OnInterstitialAdClosed() override { seen.emplace_back("in.closed"); }
  void OnOfferwallAvailable(bool a) override { seen.push_back(a ? "ow.available" : "ow.unavailable"); }
  void OnOfferwallOpened() override { seen.emplace_back("ow.opened"); }
  void OnOfferwallShowFailed(const AdError& /*e*/) override { seen.emplace_back("ow.showFailed"); }
  void OnOfferwallAdCredited(const std::map<std::string, std::string>& /*c*/) override {
    seen.emplace_back("ow.credited");
  }
  void OnGetOfferwallCreditsFailed(const AdError& /*e*/) override { seen.emplace_back("ow.creditsFailed"); }
  void OnOfferwallClosed() override { seen.emplace_back("ow.closed"); }

  // Hands over the list and leaves it empty, so each comparison covers only the events since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

// Starts every test from an initialised network with an empty event list. Events are queued by the
// calls and reach the listener in Pump, so tests act first, then pump, then compare.
class AdMediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.AddSink([this](LogOrigin /*origin*/, LogLevel /*level*/, std::string_view line) { lines.emplace_back(line); });
    // The listener joins before Init so that the start's report goes to it and can be thrown away
    // below. Left in the list, that report would lead the first comparison of each test.
    ads.AddListener(&listener);
    ads.Init("0a1b2c3d");
    Pump();
    listener.Take();  // the availability report of the start
  }

  // One pump stands for a frame of a sixtieth of a second, so 60 pumps add up to one second of
  // screen time.
  void Pump() { ads.Pump(1.0 / 60.0); }
  std::vector<std::string> PumpAndTake() {
    Pump();
    return listener.Take();
  }

  Log log;
  std::vector<std::string> lines;
  // The fixed seed makes runs repeatable, and the fill rate test builds a second generator from
  // the same seed to compare with.
  Random random{7};
  AdMediation ads{log, random};
  RecordingListener listener;
};

using Events = std::vector<std::string>;

TEST_F(AdMediationTest, RewardedVideoFinishedGrantsTheRewardBeforeClosing) {
  ads.SetRewardedAvailable(true);
  EXPECT_EQ(PumpAndTake(), Events{"rv.available"});

  ads.ShowRewardedVideo();
  EXPECT_EQ(ads.onScreen().kind, AdKind::RewardedVideo);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(PumpAndTake(), (Events{"rv.opened", "rv.started"}));
  // The pump that delivered the opening already counted, so 1 + 59 pumps of 1/60 s make the 1.0 s
  // expected below.
  for (int i = 0; i < 59; ++i) {
    Pump();
  }
  // Sixty additions of 1/60 need not give exactly 1.0 in floating point, hence the tolerance.
  EXPECT_NEAR(ads.onScreen().secondsShown, 1.0, 1e-9);

  EXPECT_TRUE(ads.Finish());
  // The screen is cleared inside Finish itself; only the events wait for the next pump.
  EXPECT_EQ(ads.onScreen().kind, AdKind::None);
  EXPECT_EQ(PumpAndTake(), (Events{"rv.ended", "rv.rewarded:DefaultRewardedVideo", "rv.closed"}));
}

TEST_F(AdMediationTest, ClosingEarlyGrantsNothingAndAnEmptyScreenHasNothingToEnd) {
  ads.SetRewardedAvailable(true);
  // Works without a pump in between: availability takes effect at once, although its report is
  // still queued and is discarded with the opening events on the next line.
  ads.ShowRewardedVideo("Coins");
  PumpAndTake();
  EXPECT_TRUE(ads.Close());
  // Neither rv.ended nor rv.rewarded may appear here; that is the whole difference from Finish.
  EXPECT_EQ(PumpAndTake(), Events{"rv.closed"});

  EXPECT_FALSE(ads.Close());
  EXPECT_FALSE(ads.Finish());
  // A refused call must not queue an event either.
  EXPECT_TRUE(PumpAndTake().empty());
}

TEST_F(AdMediationTest, InterstitialIsReadyOnlyFromTheNextPumpAndIsUsedUpByShowing) {
  ads.SetInterstitialFill(true);
  ads.LoadInterstitial();
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_EQ(PumpAndTake(), Events{"in.ready"});
  EXPECT_TRUE(ads.IsInterstitialReady());

  ads.ShowInterstitial();
  // Showing uses up the loaded advert immediately, before any pump has run.
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_EQ(ads.onScreen().kind, AdKind::Interstitial);
  EXPECT_EQ(PumpAndTake(), (Events{"in.showSucceeded", "in.opened"}));
  EXPECT_TRUE(ads.Finish());
  // Finishing an interstitial reports just the closing, with no ended or rewarded event as a video
  // has.
  EXPECT_EQ(PumpAndTake(), Events{"in.closed"});
}

TEST_F(AdMediationTest, ShowingWhatIsNotThereFails) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*show)(AdMediation&);
    const char* report;
  };
  const Case cases[] = {
      {"interstitial not loaded", [](AdMediation& a) { a.ShowInterstitial(); }, "in.showFailed"},
      {"no video", [](AdMediation& a) { a.ShowRewardedVideo(); }, "rv.showFailed"},
      {"no offerwall", [](AdMediation& a) { a.ShowOfferwall(); }, "ow.showFailed"},
  };
  // The cases share one network. That works because a failed show leaves the screen empty and each
  // round takes its own events.
  for (const Case& c : cases) {
    c.show(ads);
    EXPECT_EQ(ads.onScreen().kind, AdKind::None) << c.name;
    EXPECT_EQ(PumpAndTake(), Events{c.report}) << c.name;
  }
}

TEST_F(AdMediationTest, SecondAdvertWhileOneIsOnScreenFails) {
  ads.SetRewardedAvailable(true);
  ads.SetInterstitialFill(true);
  ads.LoadInterstitial();
  PumpAndTake();
  ads.ShowRewardedVideo();
  ads.ShowInterstitial();
  EXPECT_EQ(ads.onScreen().kind, AdKind::RewardedVideo);
  // The refused show must not consume the loaded interstitial, so it can still be shown once the
  // video is gone.
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_EQ(PumpAndTake(), (Events{"rv.opened", "rv.started", "in.showFailed"}));
}

TEST_F(AdMediationTest, NoFillFailsTheLoadAndWithdrawsALoadedInterstitial) {
  // The fixture never turns fill on, so a load without further set-up fails.
  ads.LoadInterstitial();
  EXPECT_EQ(PumpAndTake(), Events{"in.loadFailed"});

  ads.SetInterstitialFill(true);
  ads.LoadInterstitial();
  PumpAndTake();
  ASSERT_TRUE(ads.IsInterstitialReady());
  // The game learns of the loss as a failed load, so its retries carry on until fill returns.
  ads.SetInterstitialFill(false);
  // The withdrawal is visible at once, while the failure event comes with the pump.
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_EQ(PumpAndTake(), Events{"in.loadFailed"});
}

TEST_F(AdMediationTest, LoadsAskedForBetweenTwoPumpsGetOneAnswer) {
  ads.LoadInterstitial();
  ads.LoadInterstitial();
  ads.LoadInterstitial();
  EXPECT_EQ(PumpAndTake(), Events{"in.loadFailed"});
  // The second pump shows that the three requests were merged into one answer, not spread over
  // later pumps.
  EXPECT_TRUE(PumpAndTake().empty());
}

TEST_F(AdMediationTest, WhatAHandlerCausesArrivesInTheNextPump) {
  // A game that reloads straight from its failure handler must not spin inside one pump.
  struct Reloader : RecordingListener {
    AdMediation* ads = nullptr;
    void OnInterstitialAdLoadFailed(const AdError& e) override {
      RecordingListener::OnInterstitialAdLoadFailed(e);
      // There is no fill, so this load fails too and calls the handler again. Were it answered
      // within the same pump, the pair would never finish; instead each pump yields exactly one
      // failure.
      ads->LoadInterstitial();
    }
  } reloader;
  reloader.ads = &ads;
  ads.RemoveListener(&listener);
  ads.AddListener(&reloader);

  ads.LoadInterstitial();
  ads.Pump(1.0 / 60.0);
  EXPECT_EQ(reloader.Take(), Events{"in.loadFailed"});
  ads.Pump(1.0 / 60.0);
  EXPECT_EQ(reloader.Take(), Events{"in.loadFailed"});
}

TEST_F(AdMediationTest, AvailabilityIsReportedOnFlipsAndAfreshAtEveryInit) {
  ads.SetRewardedAvailable(false);
  // Setting the state it already has is not a flip, so nothing is queued.
  EXPECT_TRUE(PumpAndTake().empty());
  ads.SetRewardedAvailable(true);
  ads.SetRewardedAvailable(true);
  EXPECT_EQ(PumpAndTake(), Events{"rv.available"});

  // A relaunch starts the SDK again: what was still queued is dropped, the current state reported.
  ads.SetRewardedAvailable(false);
  // Without the Init below, these two flips would arrive as rv.unavailable followed by
  // rv.available.
  ads.SetRewardedAvailable(true);
  ads.Init("0a1b2c3d");
  // Rewarded video is reported although its state is the same as before the restart, and the
  // offerwall gets its own report.
  EXPECT_EQ(PumpAndTake(), (Events{"rv.available", "ow.unavailable"}));
}

TEST_F(AdMediationTest, OnlyARealFillRateDrawsRandomNumbers) {
  // Has the same seed as the network's generator. If a load at rate 1 or 0 drew a number, the two
  // sequences would be out of step and the comparison below would differ.
  Random untouched{7};
  ads.SetInterstitialFillRate(1);
  ads.LoadInterstitial();
  Pump();
  ads.SetInterstitialFillRate(0);
  ads.LoadInterstitial();
  Pump();
  EXPECT_EQ(random.Range(0, 1000000), untouched.Range(0, 1000000));

  ads.SetInterstitialFillRate(0.5F);
  int filled = 0;
  for (int i = 0; i < 200; ++i) {
    ads.LoadInterstitial();
    Pump();
    if (ads.IsInterstitialReady()) {
      ++filled;
      // Shows and closes the advert so that the next round starts with nothing loaded and a free
      // screen; an advert left open would make the next show fail.
      ads.ShowInterstitial();
      ads.Close();
    }
  }
  // With 200 loads at rate 0.5 about 100 should fill, with a standard deviation of about 7. The
  // bounds of 60 and 140 lie more than five deviations away, so they catch a wrong rate without
  // depending on the exact sequence.
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
}

TEST_F(AdMediationTest, ListenersRemovedGetNothingAndTheKeyIsNeverLogged) {
  ads.Init("Not-A-Key-But-Secret");
  ads.ValidateIntegration();
  // Without this check the loop would pass on an empty log and prove nothing.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
  }

  ads.RemoveListener(&listener);
  EXPECT_EQ(ads.listenerCount(), 0U);
  ads.SetRewardedAvailable(true);
  Pump();
  EXPECT_TRUE(listener.seen.empty());
  // Events are not hoarded for a later listener: the queue is empty after the pump even with
  // nobody to hear it.
  EXPECT_EQ(ads.pendingEvents(), 0U);
}

}  // namespace
}  // namespace platform
