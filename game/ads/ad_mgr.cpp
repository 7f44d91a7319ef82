#include "game/ads/ad_mgr.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/core/settings.h"
#include "platform/ads/ad_mediation.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/store/key_value_store.h"

namespace game {

namespace {

// 1 January 2020 00:00 on the local calendar, in the clock's seconds since 1970.
const int64_t kEpoch2020 = platform::DaysFromCivil(2020, 1, 1) * 86400;

// Saturates instead of wrapping: 2147483648 becomes 2147483647. A time or difference too large for
// an int therefore keeps its sign, and the cool-down comparison still holds.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const char* TrueFalse(bool v) {
  return v ? "True" : "False";
}

}  // namespace

ADMgr* ADMgr::instance = nullptr;

ADMgr::~ADMgr() {
  // A world torn down without quitting runs no hooks; the SDK outlives it and must not keep a
  // listener that is gone.
  Unregister();
  // A manager created later may already have taken over the pointer, so only the current holder
  // clears it.
  if (instance == this) {
    instance = nullptr;
  }
}

void ADMgr::OnCreate() {
  instance = this;
  if (const platform::KeyValueStore* store = world().Service<platform::KeyValueStore>()) {
    getpingziTimes = store->GetInt("pzTimes", 3);
  } else {
    world().log().EngineError("ADMgr: no store; free cash claims stay at 3");
  }
  // The key is a setting, never scene data: the settings win over whatever the scene holds.
  if (const GameSettings* settings = world().Service<GameSettings>();
      settings != nullptr && !settings->adAppKey.empty()) {
    appKey = settings->adAppKey;
  }
  HideDeveloperConsole();
}

void ADMgr::OnStart() {
  platform::AdMediation* ads = sdk();
  if (ads == nullptr) {
    world().log().EngineError("ADMgr: no ad SDK; adverts are off");
    return;
  }
  ads->Init(appKey);
  ads->ValidateIntegration();
  // Listening starts before the first load, so that load's ready or failed event reaches this
  // object. A failure missed here would mean no retry.
  ads->AddListener(this);
  registeredWith_ = ads;
  ads->LoadInterstitial();
}

void ADMgr::OnPause(bool paused) {
  if (platform::AdMediation* ads = sdk()) {
    ads->OnPause(paused);
  }
}

void ADMgr::OnQuit() {
  Unregister();
}

void ADMgr::OnDestroy() {
  Unregister();
  if (instance == this) {
    instance = nullptr;
  }
}

// Runs from OnQuit, OnDestroy and the destructor, in whatever combination occurs; clearing the
// pointer makes every call after the first do nothing. It uses the pointer saved by OnStart, so
// the destructor needs no service lookup in the world.
void ADMgr::Unregister() {
  if (registeredWith_ != nullptr) {
    registeredWith_->RemoveListener(this);
    registeredWith_ = nullptr;
  }
}

platform::AdMediation* ADMgr::sdk() const {
  return world().Service<platform::AdMediation>();
}

// One minute past midnight on 1 January 2020 gives 60. Without a clock the result is 0 and the
// error is logged once, the mutable flag allowing that in a const method.
int ADMgr::NowSeconds() const {
  const platform::Clock* clock = world().Service<platform::Clock>();
  if (clock == nullptr) {
    if (!clockMissingLogged_) {
      clockMissingLogged_ = true;
      world().log().EngineError("ADMgr: no clock; the interstitial cool-down counts from 0");
    }
    return 0;
  }
  const platform::LocalTime now = clock->Now();
  // Milliseconds first, so a moment before 2020 also truncates towards zero.
  const int64_t millis = (now.seconds - kEpoch2020) * 1000 + now.millis;
  // Half a second before 2020 is seconds -1 with millis 500, so millis here is -500 and the result
  // is 0, where whole seconds alone would give -1.
  return ClampToInt(millis / 1000);
}

std::string ADMgr::appKeyMasked() const {
  // NOLINTNEXTLINE(modernize-return-braced-init-list): braces would make a string of two characters.
  return std::string(appKey.size(), '*');
}

void ADMgr::ShowInterstitialAd(Action action) {
  if (getpingziTimes > 0) {
    return;
  }
  platform::AdMediation* ads = sdk();
  if (ads == nullptr || !ads->IsInterstitialReady()) {
    return;
  }
  // Widened before subtracting, since two ints far apart could overflow. With the last opening at
  // 1000, a request at 1030 gives 30 and is refused, while one at 1031 gives 31 and goes through.
  interCD = ClampToInt(static_cast<int64_t>(NowSeconds()) - lastInterSecond);
  if (interCD < kInterstitialCooldownSeconds) {
    return;
  }
  ads->ShowInterstitial();
  todoAction = std::move(action);
}

void ADMgr::ShowInterstitialAd() {
  if (getpingziTimes > 0) {
    return;
  }
  platform::AdMediation* ads = sdk();
  if (ads != nullptr && ads->IsInterstitialReady()) {
    ads->ShowInterstitial();
  }
}

void ADMgr::ShowRewardedVideo(Action action) {
  platform::AdMediation* ads = sdk();
  if (ads != nullptr && ads->IsRewardedVideoAvailable()) {
    // Stored before the show call, so a reward event raised from inside it would already find the
    // action.
    todoAction = std::move(action);
    ads->ShowRewardedVideo();
    return;
  }
  StartLoadingImage();
}

void ADMgr::ShowRewardedVideo() {
  platform::AdMediation* ads = sdk();
  if (ads != nullptr && ads->IsRewardedVideoAvailable()) {
    ads->ShowRewardedVideo();
    return;
  }
  StartLoadingImage();
}

// With no video, RVtimes decides: at 1 the press shows the loading image and lowers it to 0, and
// at 0 the next press runs `actionb` at once and puts it back to 1. A press that gets a video
// leaves the counter alone.
void ADMgr::GetMoneyShowRV(Action action, Action actionb) {
  platform::AdMediation* ads = sdk();
  if (ads != nullptr && ads->IsRewardedVideoAvailable()) {
    todoAction = std::move(action);
    ads->ShowRewardedVideo();
    return;
  }
  if (RVtimes >= 1) {
    StartLoadingImage();
    --RVtimes;
    return;
  }
  if (actionb) {
    actionb();
  }
  RVtimes = 1;
}

void ADMgr::ShowOfferwall() {
  platform::AdMediation* ads = sdk();
  if (ads != nullptr && ads->IsOfferwallAvailable()) {
    ads->ShowOfferwall();
  }
}

void ADMgr::ExitApp() {
  world().RequestQuit(0);
}

void ADMgr::StartLoadingImage() {
  world().StartRoutine(*this, LoadingImage());
}

void ADMgr::SetLoadImgActive(bool active) const {
  if (platform::GameObject* image = loadImg.get()) {
    image->SetActive(active);
  }
}

platform::Routine ADMgr::LoadingImage() {
  SetLoadImgActive(true);
  const platform::AdMediation* ads = sdk();
  // If a video is available when the routine gets here, the wait is skipped and the image goes off
  // again in the same run.
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
    co_await platform::WaitSeconds(kLoadingImageSeconds);
  }
  SetLoadImgActive(false);
}

void ADMgr::Reload() {
  world().StartRoutine(*this, ReloadInterstitial());
}

platform::Routine ADMgr::ReloadInterstitial() {
  co_await platform::WaitSeconds(0);
  // The SDK is looked up after the wait, so no pointer to it is held across the suspension.
  if (platform::AdMediation* ads = sdk()) {
    ads->LoadInterstitial();
  }
}

void ADMgr::RunTodoAction() {
  // Empty the slot before running: an action that asks for another advert keeps its new action,
  // and the running closure is never overwritten under its own feet.
  Action action = std::exchange(todoAction, nullptr);
  // Calling an empty std::function throws, and the slot can be empty because adverts may be shown
  // without an action.
  if (action) {
    action();
  }
}

void ADMgr::OnRewardedVideoAdOpened() {
  world().log().Error("video 打开");
}

void ADMgr::OnRewardedVideoAdClosed() {
  world().log().Error("video 关闭");
}

// GetVideo only mirrors the last report; the show methods ask the SDK directly. CanShowOfferwall
// works the same way.
void ADMgr::OnRewardedVideoAvailabilityChanged(bool available) {
  GetVideo = available;
  world().log().Error(std::string("getvide,") + TrueFalse(available));
}

void ADMgr::OnRewardedVideoAdStarted() {
  world().log().Error("video 开始播放");
}

void ADMgr::OnRewardedVideoAdEnded() {
  world().log().Error("video 播放完毕");
}

// This event, not the close event, runs a video's action, so closing a video does not pay by
// itself.
void ADMgr::OnRewardedVideoAdRewarded(const platform::AdPlacement& /*placement*/) {
  world().log().Error("video 给予奖励");
  RunTodoAction();
}

void ADMgr::OnRewardedVideoAdShowFailed(const platform::AdError& error) {
  world().log().Error("video 不能播放，" + error.description);
}

void ADMgr::OnInterstitialAdReady() {
  world().log().Error("inter 准备显示");
}

void ADMgr::OnInterstitialAdLoadFailed(const platform::AdError& /*error*/) {
  world().log().Error("inter 初始化失败");
  Reload();
}

void ADMgr::OnInterstitialAdShowSucceeded() {
  world().log().Error("inter 即将打开");
}

void ADMgr::OnInterstitialAdShowFailed(const platform::AdError& error) {
  world().log().Error("inter 无法展示," + error.description);
  Reload();
}

void ADMgr::OnInterstitialAdClicked() {
  world().log().Error("inter 点击");
}

// The cool-down starts at the actual opening, whichever overload asked for the advert. An
// interstitial shown without an action therefore also delays the next one that has an action.
void ADMgr::OnInterstitialAdOpened() {
  lastInterSecond = NowSeconds();
  world().log().Error("inter 打开");
}

// Reload only starts a routine that waits before loading, so the pending action runs ahead of the
// new load.
void ADMgr::OnInterstitialAdClosed() {
  Reload();
  RunTodoAction();
  world().log().Error("inter 关闭");
}

void ADMgr::OnOfferwallAvailable(bool available) {
  CanShowOfferwall = available;
  world().log().Error(std::string("canshowofferwall,") + TrueFalse(available));
}

void ADMgr::OnOfferwallOpened() {
  world().log().Error("offerwall 加载成功");
}

void ADMgr::OnOfferwallShowFailed(const platform::AdError& error) {
  world().log().Error("offerwall 加载失败," + error.description);
}

void ADMgr::OnOfferwallAdCredited(const std::map<std::string, std::string>& credits) {
  // A missing entry reads as empty rather than failing the handler.
  auto entry = [&credits](const char* key) {
    auto it = credits.find(key);
    return it == credits.end() ? std::string() : it->second;
  };
  // The credits are only logged; no balance changes here.
  world().log().Info("I got OfferwallAdCreditedEvent, current credits = " + entry("credits") +
                     "totalCredits = " + entry("totalCredits"));
}

void ADMgr::OnGetOfferwallCreditsFailed(const platform::AdError& /*error*/) {}

void ADMgr::OnOfferwallClosed() {
  world().log().Error("offerwall 关闭");
}

}  // namespace game
