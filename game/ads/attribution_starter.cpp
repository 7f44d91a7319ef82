/*
 * Hands the world's conversion tracker its developer key and application id, then initialises it,
 * once the scene starts; if the settings or the tracker are absent, it logs an error and makes
 * none of these calls.
 */
#include "game/ads/attribution_starter.h"

#include "game/core/settings.h"
#include "platform/analytics/conversion_tracker.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace game {

void AttributionStarter::OnStart() {
  const GameSettings* settings = world().Service<GameSettings>();
  auto* tracker = world().Service<platform::ConversionTracker>();
  if (settings == nullptr || tracker == nullptr) {
    world().log().EngineError("AttributionStarter: no settings or no attribution service; not started");
    return;
  }
  tracker->SetDevKey(settings->attributionDevKey);
  tracker->SetAppId(kAppId);
  tracker->Init(settings->attributionDevKey, settings->attributionCallbackObject);
}

}  // namespace game
