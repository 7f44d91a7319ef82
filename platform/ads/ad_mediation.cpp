/*
 * Simulates an advert network with interstitials, rewarded videos and an offerwall. Requests
 * change the state at once, but the events they cause are queued and reach the listeners when
 * PumpBusy runs. A load request only sets a flag, which the next pump turns into a ready or failed
 * event. One advert at most is on screen: the show methods refuse a second one, and Finish or
 * Close takes it down. Init comes before a load and drops what an earlier run left queued.
 */
#include "platform/ads/ad_mediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/random.h"

namespace platform {

namespace {

// Error codes of the simulated network, in the range a mediation SDK uses for "no fill" and
// "not ready" so that logs read familiar.
constexpr int kErrorNotInitialised = 508;
constexpr int kErrorNoFill = 509;
constexpr int kErrorNotReady = 520;
constexpr int kErrorAlreadyShowing = 524;

constexpr std::string_view kDefaultPlacement = "DefaultRewardedVideo";

// Accepts exactly eight characters from 0-9 and a-f, so "12ab34cd" passes while "12AB34CD" and an
// empty key fail.
bool IsAppKeyForm(std::string_view key) {
  return key.size() == 8 &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void AdMediation::Init(std::string_view appKey) {
  // A malformed key is logged but does not block anything: the SDK still counts as initialised and
  // loads go through.
  initialised_ = true;
  appKeyWellFormed_ = IsAppKeyForm(appKey);
  if (!appKeyWellFormed_) {
    log_.EngineError("ads: the application key is not 8 lowercase hexadecimal characters");
  }
  // An advert still up from a previous launch closed with the application.
  queue_.clear();
  loadPending_ = false;
  onScreen_ = {};
  // A network reports its current availability once it is up, so a game that starts after the
  // switches were set learns them.
  const bool rewarded = rewardedAvailable_;
  // The events carry the values of this moment. If a switch changes before the next pump, its own
  // event follows these in the queue, so listeners end with the newest value.
  const bool offerwall = offerwallAvailable_;
  Queue([rewarded](AdListener& l) { l.OnRewardedVideoAvailabilityChanged(rewarded); });
  Queue([offerwall](AdListener& l) { l.OnOfferwallAvailable(offerwall); });
}

void AdMediation::ValidateIntegration() {
  // Checked first because the key's form is known only after Init. A sound set-up logs nothing.
  if (!initialised_) {
    log_.EngineError("ads: integration check: the SDK has not been initialised");
  } else if (!appKeyWellFormed_) {
    log_.EngineError("ads: integration check: the application key is malformed");
  }
}

void AdMediation::AddListener(AdListener* listener) {
  // A listener registered twice would get each event twice. The list holds plain pointers and owns
  // nothing, so a listener must be removed before it is destroyed.
  if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void AdMediation::RemoveListener(AdListener* listener) {
  std::erase(listeners_, listener);
}

// Queues one of the listener's error callbacks. The error is captured by value, so it outlives
// this call until the pump delivers it.
void AdMediation::QueueError(void (AdListener::*handler)(const AdError&), int code, std::string description) {
  AdError error{code, std::move(description)};
  Queue([handler, error](AdListener& l) { (l.*handler)(error); });
}

void AdMediation::LoadInterstitial() {
  if (!initialised_) {
    QueueError(&AdListener::OnInterstitialAdLoadFailed, kErrorNotInitialised, "SDK not initialised");
    return;
  }
  // Several requests before the next pump merge into one and get a single answer.
  loadPending_ = true;
}

void AdMediation::ShowInterstitial() {
  // Tested before the screen: with nothing loaded, the error is "not ready" even while another
  // advert shows.
  if (!interstitialLoaded_) {
    QueueError(&AdListener::OnInterstitialAdShowFailed, kErrorNotReady, "No interstitial loaded");
    return;
  }
  if (onScreen_.kind != AdKind::None) {
    QueueError(&AdListener::OnInterstitialAdShowFailed, kErrorAlreadyShowing, "An advert is already showing");
    return;
  }
  // A loaded interstitial is good for one show, and the next needs a new load. A show refused
  // because of another advert leaves it loaded.
  interstitialLoaded_ = false;
  onScreen_ = {AdKind::Interstitial, 0};
  Queue([](AdListener& l) { l.OnInterstitialAdShowSucceeded(); });
  Queue([](AdListener& l) { l.OnInterstitialAdOpened(); });
}

void AdMediation::ShowRewardedVideo(std::string_view placement) {
  if (!IsRewardedVideoAvailable()) {
    QueueError(&AdListener::OnRewardedVideoAdShowFailed, kErrorNoFill, "No video available");
    return;
  }
  if (onScreen_.kind != AdKind::None) {
    QueueError(&AdListener::OnRewardedVideoAdShowFailed, kErrorAlreadyShowing, "An advert is already showing");
    return;
  }
  onScreen_ = {AdKind::RewardedVideo, 0};
  // Kept until Finish, which names this placement in the reward event.
  placement_ = placement.empty() ? std::string(kDefaultPlacement) : std::string(placement);
  Queue([](AdListener& l) { l.OnRewardedVideoAdOpened(); });
  Queue([](AdListener& l) { l.OnRewardedVideoAdStarted(); });
}

void AdMediation::ShowOfferwall() {
  if (!IsOfferwallAvailable()) {
    QueueError(&AdListener::OnOfferwallShowFailed, kErrorNoFill, "No offerwall available");
    return;
  }
  if (onScreen_.kind != AdKind::None) {
    QueueError(&AdListener::OnOfferwallShowFailed, kErrorAlreadyShowing, "An advert is already showing");
    return;
  }
  onScreen_ = {AdKind::Offerwall, 0};
  Queue([](AdListener& l) { l.OnOfferwallOpened(); });
}

void AdMediation::SetRewardedAvailable(bool available) {
  // Repeating the current value queues nothing, so listeners hear only of changes. A video already
  // on screen is not affected.
  if (available == rewardedAvailable_) {
    return;
  }
  rewardedAvailable_ = available;
  Queue([available](AdListener& l) { l.OnRewardedVideoAvailabilityChanged(available); });
}

void AdMediation::SetOfferwallAvailable(bool available) {
  if (available == offerwallAvailable_) {
    return;
  }
  offerwallAvailable_ = available;
  Queue([available](AdListener& l) { l.OnOfferwallAvailable(available); });
}

void AdMediation::SetInterstitialFillRate(float rate) {
  // Caught before the clamp, which would let NaN through because its comparisons are all false.
  // Other values are limited: 1.5 becomes 1 and -0.2 becomes 0.
  if (std::isnan(rate)) {
    log_.EngineError("ads: interstitial fill rate is not a number; using 0");
    rate = 0;
  }
  fillRate_ = std::clamp(rate, 0.0F, 1.0F);
  // A rate of 0 also takes away an interstitial already loaded, and listeners learn of it as a
  // failed load. A lower rate above 0 leaves it in place.
  if (fillRate_ <= 0 && interstitialLoaded_) {
    interstitialLoaded_ = false;
    QueueError(&AdListener::OnInterstitialAdLoadFailed, kErrorNoFill, "Loaded interstitial expired");
  }
}

// Plays the advert to its end. For a video the order is ended, rewarded, closed; Close alone
// grants no reward. Returns false when nothing was showing.
bool AdMediation::Finish() {
  switch (onScreen_.kind) {
    case AdKind::None:
      return false;
    case AdKind::RewardedVideo: {
      AdPlacement placement{placement_, "Virtual Item", 1};
      Queue([](AdListener& l) { l.OnRewardedVideoAdEnded(); });
      Queue([placement](AdListener& l) { l.OnRewardedVideoAdRewarded(placement); });
      break;
    }
    case AdKind::Interstitial:
    case AdKind::Offerwall:
      break;
  }
  return Close();
}

bool AdMediation::Close() {
  // The kind is saved before the reset, as it decides which closed event goes out. The screen is
  // free at once, even though that event waits for the pump.
  const AdKind kind = onScreen_.kind;
  onScreen_ = {};
  switch (kind) {
    case AdKind::None:
      return false;
    case AdKind::RewardedVideo:
      Queue([](AdListener& l) { l.OnRewardedVideoAdClosed(); });
      break;
    case AdKind::Interstitial:
      Queue([](AdListener& l) { l.OnInterstitialAdClosed(); });
      break;
    case AdKind::Offerwall:
      Queue([](AdListener& l) { l.OnOfferwallClosed(); });
      break;
  }
  return true;
}

// Decides whether a load succeeds. With a rate of 0.25 a draw of 0.2 fills and a draw of 0.25 does
// not.
bool AdMediation::DrawFill() {
  if (fillRate_ >= 1) {
    return true;
  }
  if (fillRate_ <= 0) {
    return false;
  }
  // Only a real rate draws, so switching fill on or off never moves the game's random stream.
  return random_.Range(0.0F, 1.0F) < fillRate_;
}

void AdMediation::ResolveLoad() {
  // An interstitial that is already loaded answers ready again without a draw, so a repeated load
  // can neither lose it nor use up a random number.
  if (interstitialLoaded_ || DrawFill()) {
    interstitialLoaded_ = true;
    Queue([](AdListener& l) { l.OnInterstitialAdReady(); });
  } else {
    QueueError(&AdListener::OnInterstitialAdLoadFailed, kErrorNoFill, "No fill");
  }
}

void AdMediation::PumpBusy(double frameSeconds) {
  if (onScreen_.kind != AdKind::None) {
    onScreen_.secondsShown += frameSeconds;
  }
  // Resolved before delivery, so the answer goes out in this same pump. A load requested by a
  // handler during delivery waits for the next one.
  if (loadPending_) {
    loadPending_ = false;
    ResolveLoad();
  }
  if (!queue_.empty()) {
    DeliverQueued();
  }
}

void AdMediation::DeliverQueued() {
  // What the handlers cause now goes out in the next pump.
  std::vector<Event> batch;
  // The swap leaves queue_ empty, so handlers can add events without disturbing the loop over this
  // batch.
  batch.swap(queue_);
  for (Event& event : batch) {
    // A handler may unregister a listener (its own or another): deliver only to those still there.
    const std::vector<AdListener*> listeners = listeners_;
    // The copy is taken anew for each event: a listener added by a handler misses the current
    // event but gets the next one in the batch.
    for (AdListener* l : listeners) {
      if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) {
        event(*l);
      }
    }
  }
}

}  // namespace platform
