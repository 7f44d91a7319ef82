/*
 * Turns a flat key and value array into callback parameters on one attribution event and passes
 * that event on.
 */
#include "game/ads/event_reporter.h"

#include "platform/analytics/attribution_event.h"
#include "platform/analytics/attribution_events.h"
#include "platform/core/log.h"

namespace game {

void EventReporter::TrackEvent(const std::string& eventID, const std::vector<std::string>& eventName) {
  platform::AttributionEvent event(eventID);
  // Adding to `i` avoids the wrap that size() - 1 would give on an empty array. Five entries yield
  // pairs 0-1 and 2-3, leaving entry 4 to the odd case.
  for (size_t i = 0; i + 1 < eventName.size(); i += 2) {
    event.AddCallbackParameter(eventName[i], eventName[i + 1]);
  }
  if (eventName.size() % 2 != 0) {
    event.AddCallbackParameter(eventName.back(), "");
    if (platform::AttributionEvents* tracker = platform::AttributionEvents::Installed()) {
      tracker->log().Error("EventReporter: odd parameter list, key \"" + eventName.back() +
                           "\" sent with an empty value");
    }
  }
  platform::AttributionEvents::TrackEvent(event);
}

}  // namespace game
