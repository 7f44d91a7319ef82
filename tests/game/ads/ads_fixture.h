#pragma once

// A small world for the ad manager: registry, memory store, settable clock, the simulated ad SDK
// with its pump, and the analytics tracker installed for EventReporter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_mgr.h"
#include "game/ads/analytics_events.h"
#include "game/core/game_types.h"
#include "game/core/settings.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_pump.h"
#include "platform/analytics/attribution_events.h"
#include "platform/analytics/conversion_tracker.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/store/key_value_store.h"

namespace game::ads_test {

inline platform::LocalTime At(const char* iso) {
  platform::LocalTime t;
  EXPECT_TRUE(platform::ParseIsoLocal(iso, t));
  return t;
}

// 1 January 2020 00:00 local, in the clock's seconds since 1970.
inline int64_t Epoch2020() {
  return platform::DaysFromCivil(2020, 1, 1) * 86400;
}

class AdsWorld : public ::testing::Test {
 protected:
  AdsWorld() {
    log.AddSink([this](platform::LogOrigin /*origin*/, platform::LogLevel /*level*/, std::string_view line) {
      lines.emplace_back(line);
    });
    RegisterGameManager(registry);  // the ads extend it
    RegisterAdsTypes(registry);
    settings.adAppKey = "0a1b2c3d";
    settings.attributionDevKey = "Abcdefghij0123456789Kl";
    settings.attributionCallbackObject = "AttributionCallbacks";
    settings.eventTokens = {{"GameLaunch", "gl0001"}, {"AdServed", "as0001"}, {"AdUnavailable", "au0001"}};
    events.SetKindNames(EventKindsByToken(settings));
    platform::AttributionEvents::Install(&events);
    world = std::make_unique<platform::World>(registry, log);
    world->SetService<platform::KeyValueStore>(store.get());
    world->SetService<platform::Clock>(&clock);
    world->SetService<platform::Random>(&random);
    world->SetService<platform::AdMediation>(&ads);
    world->SetService<platform::ConversionTracker>(&conversions);
    world->SetService<GameSettings>(&settings);
    world->AddSystem(platform::SystemPhase::Triggers, &pump);
  }
  ~AdsWorld() override {
    world.reset();
    platform::AttributionEvents::Install(nullptr);
  }

  // The ad manager on its object, with an inactive loading image below it, created and started.
  ADMgr& Launch() {
    platform::GameObject* object = world->CreateObject("ADMgr");
    platform::GameObject* image = world->CreateObject("LoadImg", object);
    image->SetActive(false);
    auto* mgr = world->AddComponent<ADMgr>(*object);
    mgr->loadImg = image->ref();
    loadImg = image;
    world->Activate(*object);
    world->RunStartPhase();
    return *mgr;
  }

  // One frame of the driver: the local clock moves with game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.AdvanceSeconds(platform::World::kFrameSeconds);
      world->RunFrame();
    }
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // Runs frames until the SDK has an interstitial ready (a load is answered on a later frame).
  void UntilInterstitialReady() {
    for (int i = 0; i < 10 && !ads.IsInterstitialReady(); ++i) {
      Frames(1);
    }
    ASSERT_TRUE(ads.IsInterstitialReady());
  }

  // Puts the local clock `s` seconds after 1 January 2020 00:00.
  void SetClockSince2020(int64_t s) { clock.Set({Epoch2020() + s, 0}); }

  platform::Log log;
  std::vector<std::string> lines;
  platform::TypeRegistry registry;
  std::unique_ptr<platform::KeyValueStore> store = platform::MakeMemoryStore(log);
  platform::ManualClock clock{At("2026-05-01T10:00:00")};
  platform::Random random{1};
  platform::AdMediation ads{log, random};
  platform::AdPump pump{ads};
  platform::ConversionTracker conversions{log};
  GameSettings settings;
  platform::AttributionEvents events{"", clock, log};
  std::unique_ptr<platform::World> world;
  platform::GameObject* loadImg = nullptr;
};

}  // namespace game::ads_test
