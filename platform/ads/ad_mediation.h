#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_listener.h"

namespace platform {

class Log;
class Random;

enum class AdKind { None, RewardedVideo, Interstitial, Offerwall };

// What the window draws over the game while an advert plays.
struct AdOnScreen {
  AdKind kind = AdKind::None;
  double secondsShown = 0;  // game time since it appeared, counted by the pump
};

// The ad mediation SDK with a simulated network behind it. The game uses the SDK calls; the driver
// and the window steer the network (availability, fill, the player finishing or closing an advert).
//
// Every event is queued and handed to the listeners by Pump, which the AdPump world system calls
// once per frame. A load is answered in the next pump at the earliest, so "ready" always arrives on
// a later frame than the request. At launch the network has neither videos nor interstitials.
//
// The application key is checked for its form and then forgotten: it is never logged or kept.
class AdMediation {
 public:
  AdMediation(Log& log, Random& random) : log_(log), random_(random) {}

  // --- The SDK as the game sees it ---
  // Starts the SDK. Events queued before it (a previous launch's, or switch flips while no game
  // listened) and an advert left on screen are dropped; the current availability is reported
  // instead. A loaded interstitial is kept.
  void Init(std::string_view appKey);
  // A diagnostic: logs what is wrong with the set-up, nothing when all is well.
  void ValidateIntegration();
  void AddListener(AdListener* listener);
  void RemoveListener(AdListener* listener);

  void LoadInterstitial();
  [[nodiscard]] bool IsInterstitialReady() const { return interstitialLoaded_; }
  void ShowInterstitial();
  [[nodiscard]] bool IsRewardedVideoAvailable() const { return initialised_ && rewardedAvailable_; }
  void ShowRewardedVideo(std::string_view placement = {});
  [[nodiscard]] bool IsOfferwallAvailable() const { return initialised_ && offerwallAvailable_; }
  void ShowOfferwall();
  void OnPause(bool paused) { paused_ = paused; }

  // --- The simulated network ---
  // Flipping availability reports an availability change.
  void SetRewardedAvailable(bool available);
  void SetOfferwallAvailable(bool available);
  // Share of interstitial loads that fill: 1 always, 0 never, in between drawn with the game's
  // Random. Turning the fill off also withdraws a loaded interstitial (reported as a failed load,
  // so the game goes on asking and recovers once the fill returns).
  void SetInterstitialFillRate(float rate);
  void SetInterstitialFill(bool on) { SetInterstitialFillRate(on ? 1.0F : 0.0F); }
  // The advert on screen completes: a video reports ended, rewarded, closed; any other kind closed.
  // False when nothing is on screen.
  bool Finish();
  // The player closes the advert on screen early: a video grants no reward. False when none.
  bool Close();
  [[nodiscard]] const AdOnScreen& onScreen() const { return onScreen_; }

  // Delivers the queued events; `frameSeconds` is the game time since the last pump.
  void Pump(double frameSeconds) {
    // Almost every frame has no advert up, no load asked for and nothing queued, and costs only this.
    if (onScreen_.kind != AdKind::None || loadPending_ || !queue_.empty()) {
      PumpBusy(frameSeconds);
    }
  }

  // --- For tests ---
  [[nodiscard]] bool initialised() const { return initialised_; }
  [[nodiscard]] bool paused() const { return paused_; }
  [[nodiscard]] size_t listenerCount() const { return listeners_.size(); }
  [[nodiscard]] size_t pendingEvents() const { return queue_.size(); }

 private:
  using Event = std::function<void(AdListener&)>;

  void Queue(Event event) { queue_.push_back(std::move(event)); }
  void QueueError(void (AdListener::*handler)(const AdError&), int code, std::string description);
  bool DrawFill();
  void ResolveLoad();
  void PumpBusy(double frameSeconds);
  void DeliverQueued();

  Log& log_;
  Random& random_;
  std::vector<AdListener*> listeners_;
  std::vector<Event> queue_;
  AdOnScreen onScreen_;
  std::string placement_;  // of the video on screen
  float fillRate_ = 0;
  bool initialised_ = false;
  bool appKeyWellFormed_ = false;
  bool paused_ = false;
  bool rewardedAvailable_ = false;
  bool offerwallAvailable_ = false;
  bool interstitialLoaded_ = false;
  // Loads asked for since the last pump collapse into one answer, so retry loops cannot multiply.
  bool loadPending_ = false;
};

}  // namespace platform
