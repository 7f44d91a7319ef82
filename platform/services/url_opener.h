#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Hands a web address to the system: the browser, or the store's own app on a phone.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system could not open it; the backend has logged why.
  virtual bool Open(std::string_view url) = 0;
};

// A UrlOpener that remembers every address it is asked to open, oldest first, and passes it on
// when given somewhere to pass it (the window's system opener); what the scenario driver's
// `opened` command reads.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
  // Null opens nothing, only records.
  void SetForward(UrlOpener* opener) { forward_ = opener; }
  // The addresses asked for since the last call, and forgets them.
  std::vector<std::string> TakeOpened();

 private:
  std::vector<std::string> opened_;
  UrlOpener* forward_ = nullptr;
};

}  // namespace platform
