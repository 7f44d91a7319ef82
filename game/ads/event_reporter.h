#pragma once

#include <string>
#include <vector>

namespace game {

// The one door through which the game sends analytics events. It keeps no state.
class EventReporter {
 public:
  // Sends one event: `eventID` is the kind's token at the analytics service, `eventName` the
  // callback parameters as key, value, key, value, ... attached in array order. An empty array sends
  // the event bare.
  //
  // No sender builds an odd-length array. Should one appear anyway, the pairs go out, then the last
  // key with an empty value, and an error line names that key: the key stays visible at the service
  // and in the log instead of vanishing silently.
  static void TrackEvent(const std::string& eventID, const std::vector<std::string>& eventName);
};

}  // namespace game
