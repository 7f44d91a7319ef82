#include "game/ads/ad_mgr.h"
#include "game/ads/attribution_starter.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "platform/scene/type_builder.h"

namespace game {

void RegisterAdsTypes(platform::TypeRegistry& registry) {
  // The ads' part of the game manager: the interstitial after a plain collect.
  platform::Extend<GameManager>(registry).Op("SanshiAD", &GameManager::SanshiAD).Op("ssad", &GameManager::ssad);

  using A = ADMgr;
  platform::Register<A>(registry, "ADMgr")
      // The key shows masked; a scene or the driver may still set it.
      .Property("appKey", &A::appKeyMasked, &A::set_appKey)
      .Field("loadImg", &A::loadImg)
      .Field("interCD", &A::interCD)
      .Field("lastInterSecond", &A::lastInterSecond)
      .Field("RVtimes", &A::RVtimes)
      .Field("GetVideo", &A::GetVideo)
      .Field("CanShowOfferwall", &A::CanShowOfferwall)
      .Field("getpingziTimes", &A::getpingziTimes)
      .ReadOnly("hasTodoAction", &A::hasTodoAction)
      // The operations without an action, for binding to controls and for the driver.
      .Op("ShowRewardedVideo", static_cast<void (A::*)()>(&A::ShowRewardedVideo))
      .Op("ShowInterstitialAd", static_cast<void (A::*)()>(&A::ShowInterstitialAd))
      .Op("ShowOfferwall", &A::ShowOfferwall)
      .Op("ExitApp", &A::ExitApp);

  platform::Register<AttributionStarter>(registry, "AttributionStarter");
}

}  // namespace game
