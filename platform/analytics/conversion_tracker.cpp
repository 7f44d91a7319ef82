/*
 * Checks at start-up that Init receives the key set earlier, comparing hashes, and logs each
 * problem without stopping the initialisation. Init judges what has been set so far, so SetDevKey
 * and SetAppId have to come before it.
 */
#include "platform/analytics/conversion_tracker.h"

#include <functional>

#include "platform/core/log.h"

namespace platform {

void ConversionTracker::SetDevKey(std::string_view devKey) {
  hasDevKey_ = !devKey.empty();
  devKeyDigest_ = std::hash<std::string_view>{}(devKey);
}

void ConversionTracker::Init(std::string_view devKey, std::string_view callbackObject) {
  initialised_ = true;
  callbackObject_ = callbackObject;
  // Without a set key nothing matches, not even an empty key whose hash equals the stored digest.
  initKeyMatches_ = hasDevKey_ && std::hash<std::string_view>{}(devKey) == devKeyDigest_;
  // Never name the key itself in these lines.
  if (devKey.empty()) {
    log_.EngineError("attribution: initialised without a developer key");
  } else if (!initKeyMatches_) {
    log_.EngineError("attribution: initialised with a developer key other than the one set");
  }
  if (appId_.empty()) {
    log_.EngineError("attribution: initialised without an application identifier");
  }
}

}  // namespace platform
