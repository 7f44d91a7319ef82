#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/ads/ad_listener.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace platform {
class AdMediation;
class GameObject;
}  // namespace platform

namespace game {

// The ad manager: the game's only way to show adverts. It keeps an interstitial loaded, shows
// interstitials under a 31 s cool-down, runs a caller's action only when a video's reward arrives
// or the interstitial it asked for closes, and logs every SDK event. Callers reach it through
// ADMgr::instance.
class ADMgr final : public platform::Component, public platform::AdListener {
 public:
  using Action = std::function<void()>;

  // Interstitials with an action wait this long after the last one opened.
  static constexpr int kInterstitialCooldownSeconds = 31;
  // The loading image stays up this long when no video can be had.
  static constexpr float kLoadingImageSeconds = 5;

  // The one ad manager of the scene (the last created); null when there is none.
  static ADMgr* instance;

  ADMgr() = default;
  ~ADMgr() override;

  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnDestroy() override;

  // Interstitial with cool-down; `action` runs when it closes. Refused silently while free cash
  // claims remain, when none is ready, or within the cool-down.
  void ShowInterstitialAd(Action action);
  // Interstitial without cool-down or action; refused only while free cash claims remain.
  void ShowInterstitialAd();
  // Rewarded video; `action` runs when the reward is granted. Without a video the loading image
  // shows and the action is dropped.
  void ShowRewardedVideo(Action action);
  void ShowRewardedVideo();
  // Rewarded video for `action`; without one, every second press runs `actionb` instead.
  void GetMoneyShowRV(Action action, Action actionb);
  void ShowOfferwall();
  void ExitApp();

  // Shows the loading image, for 5 s unless a video is available by now.
  platform::Routine LoadingImage();

  // Now on the local clock, in whole seconds since 1 January 2020 00:00.
  [[nodiscard]] int NowSeconds() const;

  // The application key, as the registry shows it: masked, never in the clear.
  [[nodiscard]] std::string appKeyMasked() const;
  void set_appKey(const std::string& key) { appKey = key; }
  [[nodiscard]] bool hasTodoAction() const { return static_cast<bool>(todoAction); }

  // --- SDK events ---
  void OnRewardedVideoAdOpened() override;
  void OnRewardedVideoAdClosed() override;
  void OnRewardedVideoAvailabilityChanged(bool available) override;
  void OnRewardedVideoAdStarted() override;
  void OnRewardedVideoAdEnded() override;
  void OnRewardedVideoAdRewarded(const platform::AdPlacement& placement) override;
  void OnRewardedVideoAdShowFailed(const platform::AdError& error) override;
  void OnInterstitialAdReady() override;
  void OnInterstitialAdLoadFailed(const platform::AdError& error) override;
  void OnInterstitialAdShowSucceeded() override;
  void OnInterstitialAdShowFailed(const platform::AdError& error) override;
  void OnInterstitialAdClicked() override;
  void OnInterstitialAdOpened() override;
  void OnInterstitialAdClosed() override;
  void OnOfferwallAvailable(bool available) override;
  void OnOfferwallOpened() override;
  void OnOfferwallShowFailed(const platform::AdError& error) override;
  void OnOfferwallAdCredited(const std::map<std::string, std::string>& credits) override;
  void OnGetOfferwallCreditsFailed(const platform::AdError& error) override;
  void OnOfferwallClosed() override;

  // The ad SDK's application key (a setting: 8 lowercase hexadecimal characters).
  std::string appKey;
  // The pending completion action, one slot for videos and interstitials alike.
  Action todoAction;
  // Cash claims still granted without a video ("pzTimes", read once at creation). While above 0
  // no interstitial is shown at all.
  int getpingziTimes = 3;
  // Seconds since the last interstitial opened, as of the last cool-down check.
  int interCD = 0;
  // When the last interstitial opened, in seconds since 2020; 0 at launch, so the first request
  // after a launch is never held back.
  int lastInterSecond = 0;
  platform::Ref<platform::GameObject> loadImg;
  // Alternation counter of GetMoneyShowRV's fallback.
  int RVtimes = 1;
  bool CanShowOfferwall = false;
  // Video availability as the SDK last reported it; the scratch card reads it.
  bool GetVideo = false;

 private:
  [[nodiscard]] platform::AdMediation* sdk() const;
  void StartLoadingImage();
  // Loads a new interstitial on a later frame, never inside the SDK event that asked for it.
  void Reload();
  platform::Routine ReloadInterstitial();
  void RunTodoAction();
  void SetLoadImgActive(bool active) const;
  void Unregister();
  // Stands in for hiding the engine's on-screen developer console, which our engine does not have.
  void HideDeveloperConsole() {}

  platform::AdMediation* registeredWith_ = nullptr;
  mutable bool clockMissingLogged_ = false;
};

}  // namespace game
