#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// One analytics event on its way to the attribution service: the token that names its kind there,
// and its callback parameters in the order they were added.
class AttributionEvent {
 public:
  explicit AttributionEvent(std::string token) : token_(std::move(token)) {}

  void AddCallbackParameter(std::string key, std::string value) {
    params_.emplace_back(std::move(key), std::move(value));
  }

  [[nodiscard]] const std::string& token() const { return token_; }
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& params() const { return params_; }

 private:
  std::string token_;
  std::vector<std::pair<std::string, std::string>> params_;
};

}  // namespace platform
