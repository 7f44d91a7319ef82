#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// How the simulated ad network behaves in the window: every request filled, none, or a share.
struct AdsSetting {
  bool given = false;  // not given: interactive play fills always, a script keeps the network as it is
  float fillRate = 1;
};

// The command line of the window.
struct WindowOptions {
  std::string storePath;
  std::string settingsPath;
  std::string assetsDir;
  std::string deeplink;  // kept for the deep-link bridge
  std::string scriptPath;
  std::string recordPath;  // write the session as a scenario the driver replays
  bool demo = false;       // play the built-in dive instead of a script
  bool fast = false;       // run frames as fast as they draw, not 60 a second (tests)
  bool stay = false;       // go on playing once the script has run, instead of closing like the driver
  std::string screenshotPath;
  uint64_t frames = 0;  // with a screenshot: frames to run after the script before saving
  uint64_t seed = 1;
  uint64_t benchFrames = 0;
  AdsSetting ads;
  bool software = false;
  int width = 540;
  int height = 960;
};

// "always", "never" or a fill rate between 0 and 1; nullopt when the text is none of these.
std::optional<AdsSetting> ParseAdsSetting(const std::string& text);

}  // namespace app
