#pragma once

#include <optional>
#include <string>

#include "platform/bridge/host_bridge.h"

namespace platform {

// The host's deep-link class. The game calls its static "start" with the name of the scene object
// that wants the link; the host then reports the link that opened the application by calling
// ReceiveURI(uri) on that object. A link that arrives before anyone asked is kept until "start",
// and each link is reported once.
class DeepLinkHost final : public HostClass {
 public:
  static constexpr const char* kClassName = "com.tessel.deeplink.GetDeepLinkURI";
  static constexpr const char* kCallback = "ReceiveURI";

  explicit DeepLinkHost(HostBridge& bridge) : bridge_(bridge) {}

  bool CallStatic(std::string_view method, const std::vector<std::string>& args) override;
  void OnApplicationQuit() override { receiver_.reset(); }

  // The application was opened through `uri` (the window's --deeplink, the driver's deeplink).
  void Open(std::string uri);

  [[nodiscard]] const std::optional<std::string>& receiver() const { return receiver_; }

 private:
  HostBridge& bridge_;
  std::optional<std::string> receiver_;     // the object "start" named
  std::optional<std::string> pendingLink_;  // a link no one has asked for yet
};

}  // namespace platform
