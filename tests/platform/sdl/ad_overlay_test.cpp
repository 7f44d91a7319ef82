/*
 * Tests the overlay that counts a shown advert down from five seconds and then finishes it, or
 * ends it early from its close button. Each fixture test begins with a rewarded video already on
 * screen. Play then alternates between pumping the mediation, which advances time, and updating
 * the overlay, which reacts to it. The outcome is read from what the listener heard and from
 * whether the mediation still shows an advert.
 */
#include "platform/sdl/ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_listener.h"
#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"

namespace {

using platform::AdError;
using platform::AdOverlay;

// Counts what the game would hear of a rewarded video.
class VideoListener final : public platform::AdListener {
 public:
  int rewarded = 0;
  int closed = 0;
  void OnRewardedVideoAdOpened() override {}
  void OnRewardedVideoAdClosed() override { ++closed; }
  void OnRewardedVideoAvailabilityChanged(bool) override {}
  void OnRewardedVideoAdStarted() override {}
  void OnRewardedVideoAdEnded() override {}
  void OnRewardedVideoAdRewarded(const platform::AdPlacement&) override { ++rewarded; }
  void OnRewardedVideoAdShowFailed(const AdError&) override {}
  void OnInterstitialAdReady() override {}
  void OnInterstitialAdLoadFailed(const AdError&) override {}
  void OnInterstitialAdShowSucceeded() override {}
  void OnInterstitialAdShowFailed(const AdError&) override {}
  void OnInterstitialAdClicked() override {}
  void OnInterstitialAdOpened() override {}
  void OnInterstitialAdClosed() override {}
  void OnOfferwallAvailable(bool) override {}
  void OnOfferwallOpened() override {}
  void OnOfferwallShowFailed(const AdError&) override {}
  void OnOfferwallAdCredited(const std::map<std::string, std::string>&) override {}
  void OnGetOfferwallCreditsFailed(const AdError&) override {}
  void OnOfferwallClosed() override {}
};

// An overlay without drawing: the countdown and the close button need no renderer.
class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads_.Init("0123abcd");
    ads_.AddListener(&listener_);
    ads_.SetRewardedAvailable(true);
    // Pumps with no time passing, so the countdown starts from zero when the video is shown.
    ads_.Pump(0);
    ads_.ShowRewardedVideo();
  }
  // Runs the game's frames for `seconds` with the overlay watching.
  void Play(double seconds, const AdOverlay& overlay) {
    // Adding 0.5 rounds to the nearest frame, so a product such as 4.9 * 60 landing just under 294
    // does not lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      ads_.Pump(platform::World::kFrameSeconds);
      overlay.Update(ads_);
    }
    // A last pump without an overlay update. Play(4.9) therefore pumps 295 times, about 4.92 s,
    // still short of the countdown's end.
    ads_.Pump(platform::World::kFrameSeconds);
  }

  platform::Log log_;
  platform::Random random_;
  // Built from log_ and random_, so it must stay declared after them: members are initialised in
  // declaration order.
  platform::AdMediation ads_{log_, random_};
  VideoListener listener_;
};

TEST_F(AdOverlayTest, AVideoPaysWhenItsCountdownRunsOut) {
  AdOverlay overlay;
  Play(4.9, overlay);
  EXPECT_TRUE(AdOverlay::Showing(ads_));
  EXPECT_EQ(listener_.rewarded, 0);
  // Thirteen more pumps take the total to 308, about 5.13 s, which crosses the five-second mark.
  Play(0.2, overlay);
  EXPECT_FALSE(AdOverlay::Showing(ads_));
  EXPECT_EQ(listener_.rewarded, 1);
  EXPECT_EQ(listener_.closed, 1);
}

TEST_F(AdOverlayTest, TheCloseButtonEndsAVideoWithoutReward) {
  AdOverlay overlay;
  Play(1, overlay);
  // A press anywhere else is swallowed: the game underneath must not see it.
  EXPECT_TRUE(overlay.HandlePress(ads_, {0, 0}));
  EXPECT_TRUE(AdOverlay::Showing(ads_));
  EXPECT_TRUE(overlay.HandlePress(ads_, AdOverlay::kCloseCentre));
  // Runs past the full countdown, so a video that had not really ended would pay out here or close
  // a second time.
  Play(6, overlay);
  EXPECT_EQ(listener_.rewarded, 0);
  EXPECT_EQ(listener_.closed, 1);
  // With nothing on screen, presses go to the game again.
  EXPECT_FALSE(overlay.HandlePress(ads_, AdOverlay::kCloseCentre));
}

TEST_F(AdOverlayTest, AScenarioFinishesItsOwnAdverts) {
  AdOverlay overlay;
  overlay.SetAutoFinish(false);
  // Three seconds beyond the countdown: with automatic finishing off, the advert stays up and the
  // number shown rests at 0.
  Play(8, overlay);
  EXPECT_TRUE(AdOverlay::Showing(ads_));
  EXPECT_EQ(AdOverlay::SecondsLeft(ads_.onScreen().secondsShown), 0);
}

TEST(AdOverlayCountdown, CountsWholeSecondsDown) {
  EXPECT_EQ(AdOverlay::SecondsLeft(0), 5);
  // Part seconds round up: 4.99 s left still reads 5, and 0.01 s left reads 1, so 0 appears only
  // once the time is up.
  EXPECT_EQ(AdOverlay::SecondsLeft(0.01), 5);
  EXPECT_EQ(AdOverlay::SecondsLeft(1.0), 4);
  EXPECT_EQ(AdOverlay::SecondsLeft(4.99), 1);
  EXPECT_EQ(AdOverlay::SecondsLeft(5), 0);
  // Time past the end is held at 0 and does not go negative.
  EXPECT_EQ(AdOverlay::SecondsLeft(9), 0);
}

}  // namespace
