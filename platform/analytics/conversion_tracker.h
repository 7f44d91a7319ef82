#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Log;

// The second attribution service's client: it is only initialised at start-up and tracks installs
// and conversions on its own; the game sends it no events. Nothing of the developer key is kept in
// the clear or logged: only a digest, so tests can tell that Init got the same key that was set.
class ConversionTracker {
 public:
  explicit ConversionTracker(Log& log) : log_(log) {}

  void SetDevKey(std::string_view devKey);
  void SetAppId(std::string_view appId) { appId_ = appId; }
  void Init(std::string_view devKey, std::string_view callbackObject);

  [[nodiscard]] bool initialised() const { return initialised_; }
  [[nodiscard]] bool hasDevKey() const { return hasDevKey_; }
  // Init was given the key that SetDevKey set.
  [[nodiscard]] bool initialisedWithSetKey() const { return initialised_ && initKeyMatches_; }
  [[nodiscard]] const std::string& appId() const { return appId_; }
  [[nodiscard]] const std::string& callbackObject() const { return callbackObject_; }

 private:
  Log& log_;
  std::size_t devKeyDigest_ = 0;
  bool hasDevKey_ = false;
  bool initialised_ = false;
  bool initKeyMatches_ = false;
  std::string appId_;
  std::string callbackObject_;
};

}  // namespace platform
