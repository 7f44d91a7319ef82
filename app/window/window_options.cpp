/*
 * Turns an advert setting into a fill rate.
 */
#include "app/window/window_options.h"

#include <cmath>
#include <cstdlib>

namespace app {

std::optional<AdsSetting> ParseAdsSetting(const std::string& text) {
  AdsSetting s;
  s.given = true;
  if (text == "always") {
    s.fillRate = 1;
    return s;
  }
  if (text == "never") {
    s.fillRate = 0;
    return s;
  }
  char* end = nullptr;
  const double rate = std::strtod(text.c_str(), &end);
  // Empty text needs its own test because strtod then leaves end on the terminator; NaN passes
  // both range comparisons, hence isfinite.
  if (text.empty() || *end != '\0' || !std::isfinite(rate) || rate < 0 || rate > 1) {
    return std::nullopt;
  }
  s.fillRate = static_cast<float>(rate);
  return s;
}

}  // namespace app
