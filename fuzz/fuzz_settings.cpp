// The settings reader on any text: it must answer ok or name what is wrong, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::GameSettings settings;
  std::string error;
  (void)game::ParseSettings(text, "config/settings.json", settings, error);
  return 0;
}
