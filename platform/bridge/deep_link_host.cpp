/*
 * Holds the latest link until a receiver is named, then passes links to the bridge's queue, so
 * ReceiveURI runs at a later Deliver and not inside these calls.
 */
#include "platform/bridge/deep_link_host.h"

namespace platform {

bool DeepLinkHost::CallStatic(std::string_view method, const std::vector<std::string>& args) {
  if (method != "start" || args.size() != 1) {
    return false;
  }
  receiver_ = args.front();
  if (pendingLink_) {
    bridge_.SendMessage(*receiver_, kCallback, std::move(*pendingLink_));
    // A moved-from optional still holds a value; without the reset the next "start" would send
    // again.
    pendingLink_.reset();
  }
  return true;
}

void DeepLinkHost::Open(std::string uri) {
  if (receiver_) {
    bridge_.SendMessage(*receiver_, kCallback, std::move(uri));
  } else {
    pendingLink_ = std::move(uri);
  }
}

}  // namespace platform
