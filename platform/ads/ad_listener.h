#pragma once

#include <map>
#include <string>

namespace platform {

// Why an advert could not be loaded or shown.
struct AdError {
  int code = 0;
  std::string description;
};

// The placement a rewarded video was shown for, with the reward the network grants.
struct AdPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

// The ad mediation SDK's events. They are delivered on the main thread, inside a frame, by the ad
// pump (AdPump); a handler may call back into the SDK, and what that causes is delivered in a
// later frame, never re-entrantly.
class AdListener {
 public:
  virtual ~AdListener() = default;

  // Rewarded videos.
  virtual void OnRewardedVideoAdOpened() = 0;
  virtual void OnRewardedVideoAdClosed() = 0;
  virtual void OnRewardedVideoAvailabilityChanged(bool available) = 0;
  virtual void OnRewardedVideoAdStarted() = 0;
  virtual void OnRewardedVideoAdEnded() = 0;
  virtual void OnRewardedVideoAdRewarded(const AdPlacement& placement) = 0;
  virtual void OnRewardedVideoAdShowFailed(const AdError& error) = 0;

  // Interstitials.
  virtual void OnInterstitialAdReady() = 0;
  virtual void OnInterstitialAdLoadFailed(const AdError& error) = 0;
  virtual void OnInterstitialAdShowSucceeded() = 0;
  virtual void OnInterstitialAdShowFailed(const AdError& error) = 0;
  virtual void OnInterstitialAdClicked() = 0;
  virtual void OnInterstitialAdOpened() = 0;
  virtual void OnInterstitialAdClosed() = 0;

  // Offerwall.
  virtual void OnOfferwallAvailable(bool available) = 0;
  virtual void OnOfferwallOpened() = 0;
  virtual void OnOfferwallShowFailed(const AdError& error) = 0;
  // Entries "credits" and "totalCredits", decimal texts.
  virtual void OnOfferwallAdCredited(const std::map<std::string, std::string>& credits) = 0;
  virtual void OnGetOfferwallCreditsFailed(const AdError& error) = 0;
  virtual void OnOfferwallClosed() = 0;
};

}  // namespace platform
