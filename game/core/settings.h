#pragma once

#include <map>
#include <string>

namespace game {

// The values the game needs that never live in code: keys, tokens and addresses. Read once at
// start-up from config/settings.json; never logged.
struct GameSettings {
  std::string adAppKey;                   // 8 lowercase hexadecimal characters
  std::string attributionDevKey;          // 22 letters and digits
  std::string attributionCallbackObject;  // scene object that receives the attribution callbacks
  // Event kind -> token (6 lowercase letters or digits): GameLaunch, DiveEvent, AdUnavailable,
  // AdServed, DeepLinkOpened, ScratchAllRevealed, FirstCashTracked.
  std::map<std::string, std::string> eventTokens;
  std::string variantCheckUrl;
  std::string storeUrl;
  // Whether the hidden toggle panel can grant money mode; a release build turns it off. Optional
  // ("hiddenToggle"), on when absent.
  bool hiddenToggle = true;
  // The window's background music is off (the game's sounds still play). Optional; default false.
  bool muteMusic = false;
};

// Reads and checks the settings file. On failure returns false with `error` naming the file and the
// setting at fault; `out` is then unchanged.
bool LoadSettings(const std::string& path, GameSettings& out, std::string& error);

// "http://" or "https://" followed by a host, with no spaces or control characters: the form every
// address setting must have.
bool IsHttpAddress(const std::string& text);

// Checks settings given as JSON text; `source` names where the text came from in the error.
bool ParseSettings(const std::string& jsonText, const std::string& source, GameSettings& out, std::string& error);

}  // namespace game
