#include "platform/services/url_opener.h"

namespace platform {

namespace {
// Nobody reads the record in a long session in the window; it keeps only the recent requests.
constexpr size_t kKeep = 256;
}  // namespace

bool RecordingUrlOpener::Open(std::string_view url) {
  if (opened_.size() >= kKeep) {
    opened_.erase(opened_.begin(), opened_.begin() + kKeep / 2);
  }
  opened_.emplace_back(url);
  return forward_ == nullptr || forward_->Open(url);
}

std::vector<std::string> RecordingUrlOpener::TakeOpened() {
  std::vector<std::string> out;
  out.swap(opened_);
  return out;
}

}  // namespace platform
