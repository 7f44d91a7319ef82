#pragma once

#include <string_view>

#include "platform/services/url_opener.h"

namespace platform {

class Log;

// Opens addresses in the desktop's browser through SDL_OpenURL.
class SdlUrlOpener final : public UrlOpener {
 public:
  explicit SdlUrlOpener(Log& log) : log_(log) {}
  bool Open(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace platform
