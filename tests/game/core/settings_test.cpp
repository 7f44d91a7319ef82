/*
 * Checks that settings text is either accepted or refused with an error that starts with the file
 * name. One valid document is the base: tests dump it as it is, or alter one entry first, and pass
 * the text to ParseSettings, while LoadSettings is tried on the shipped file and on a path that
 * does not exist. For a broken entry, both the wording of the message and the untouched settings
 * are checked.
 */
#include "game/core/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/value.h"

namespace game {
namespace {

// Built anew on each call, so a test can alter its copy freely. The hiddenToggle and muteMusic
// switches are left out, which lets tests see their defaults. The values fit the forms probed by
// the broken cases: 8 lower-case hexadecimal digits for adAppKey, 22 letters and digits for
// attributionDevKey, 6 characters for a token.
platform::Value ValidSettings() {
  return platform::Value::parse(R"({
    "adAppKey": "0a1b2c3d",
    "attributionDevKey": "abcdefghijKLMNOPQRST12",
    "attributionCallbackObject": "AttributionStarter",
    "eventTokens": {"GameLaunch": "aaaaa1", "DiveEvent": "bbbbb2", "AdUnavailable": "ccccc3",
                    "AdServed": "ddddd4", "DeepLinkOpened": "eeeee5", "ScratchAllRevealed": "fffff6",
                    "FirstCashTracked": "ggggg7"},
    "variantCheckUrl": "https://check.example/v",
    "storeUrl": "http://store.example"
  })");
}

TEST(Settings, TheShippedFileIsValid) {
  GameSettings s;
  std::string error;
  ASSERT_TRUE(LoadSettings(HC_SETTINGS_FILE, s, error)) << error;
  // Only sizes are compared, so the shipped values need not be repeated here. Seven is also the
  // number of event names in ValidSettings.
  EXPECT_EQ(s.eventTokens.size(), 7U);
  EXPECT_EQ(s.adAppKey.size(), 8U);
}

TEST(Settings, ReadsEveryValue) {
  GameSettings s;
  std::string error;
  ASSERT_TRUE(ParseSettings(ValidSettings().dump(), "settings.json", s, error)) << error;
  EXPECT_EQ(s.adAppKey, "0a1b2c3d");
  EXPECT_EQ(s.attributionDevKey, "abcdefghijKLMNOPQRST12");
  EXPECT_EQ(s.attributionCallbackObject, "AttributionStarter");
  EXPECT_EQ(s.eventTokens.at("GameLaunch"), "aaaaa1");
  EXPECT_EQ(s.eventTokens.at("FirstCashTracked"), "ggggg7");
  EXPECT_EQ(s.variantCheckUrl, "https://check.example/v");
  EXPECT_EQ(s.storeUrl, "http://store.example");
  EXPECT_FALSE(s.muteMusic) << "a file without the music switch plays the music";
  platform::Value muted = ValidSettings();
  muted["muteMusic"] = true;
  ASSERT_TRUE(ParseSettings(muted.dump(), "settings.json", s, error)) << error;
  EXPECT_TRUE(s.muteMusic);
  EXPECT_TRUE(s.hiddenToggle) << "the hidden toggle is on unless a release turns it off";
}

TEST(Settings, AReleaseTurnsTheHiddenToggleOff) {
  platform::Value v = ValidSettings();
  v["hiddenToggle"] = false;
  GameSettings s;
  std::string error;
  ASSERT_TRUE(ParseSettings(v.dump(), "settings.json", s, error)) << error;
  EXPECT_FALSE(s.hiddenToggle);
}

// Each case breaks one setting; the error names the file and that setting, never the value, and the
// settings already held stay as they were.
TEST(Settings, AWrongValueNamesTheSettingButNotTheValue) {
  struct Case {
    const char* setting;
    std::function<void(platform::Value&)> breakIt;
    const char* secret;  // the value that must not appear in the message
  };
  // The adAppKey cases are wrong letter case, one digit short, a letter past f, a number instead
  // of a text, and no entry. An unknown event name is refused just like a missing one, so a
  // misspelt name cannot slip through.
  const Case cases[] = {
      {"adAppKey", [](platform::Value& v) { v["adAppKey"] = "0A1B2C3D"; }, "0A1B2C3D"},
      {"adAppKey", [](platform::Value& v) { v["adAppKey"] = "0a1b2c3"; }, "0a1b2c3"},
      {"adAppKey", [](platform::Value& v) { v["adAppKey"] = "0a1b2c3g"; }, "0a1b2c3g"},
      {"adAppKey", [](platform::Value& v) { v["adAppKey"] = 12345678; }, "12345678"},
      {"adAppKey", [](platform::Value& v) { v.erase("adAppKey"); }, "0a1b2c3d"},
      {"attributionDevKey", [](platform::Value& v) { v["attributionDevKey"] = "abcdefghijKLMNOPQRST1"; },
       "abcdefghijKLMNOPQRST1"},
      {"attributionDevKey", [](platform::Value& v) { v["attributionDevKey"] = "abcdefghijKLMNOPQRST1-"; },
       "abcdefghijKLMNOPQRST1-"},
      {"attributionCallbackObject", [](platform::Value& v) { v["attributionCallbackObject"] = ""; }, nullptr},
      {"eventTokens", [](platform::Value& v) { v.erase("eventTokens"); }, nullptr},
      {"eventTokens.DiveEvent", [](platform::Value& v) { v["eventTokens"].erase("DiveEvent"); }, nullptr},
      {"eventTokens.AdServed", [](platform::Value& v) { v["eventTokens"]["AdServed"] = "DDDDD4"; }, "DDDDD4"},
      {"eventTokens.AdServed", [](platform::Value& v) { v["eventTokens"]["AdServed"] = "ddddd44"; }, "ddddd44"},
      {"eventTokens.Typo", [](platform::Value& v) { v["eventTokens"]["Typo"] = "hhhhh8"; }, "hhhhh8"},
      {"variantCheckUrl", [](platform::Value& v) { v["variantCheckUrl"] = "ftp://check.example"; },
       "ftp://check.example"},
      {"variantCheckUrl", [](platform::Value& v) { v["variantCheckUrl"] = "https://"; }, nullptr},
      {"storeUrl", [](platform::Value& v) { v["storeUrl"] = "store.example"; }, "store.example"},
      {"storeUrl", [](platform::Value& v) { v["storeUrl"] = "https://store example"; }, "store example"},
      {"hiddenToggle", [](platform::Value& v) { v["hiddenToggle"] = "off"; }, nullptr},
      {"muteMusic", [](platform::Value& v) { v["muteMusic"] = "yes"; }, "yes"},
  };
  for (const Case& c : cases) {
    platform::Value v = ValidSettings();
    c.breakIt(v);
    GameSettings s;
    // Where another entry is the broken one, the text still carries a valid adAppKey, so a parser
    // that stored settings as it went would overwrite this marker before failing.
    s.adAppKey = "unchanged";
    std::string error;
    EXPECT_FALSE(ParseSettings(v.dump(), "config/settings.json", s, error)) << c.setting;
    EXPECT_EQ(error.rfind("config/settings.json: ", 0), 0U) << error;
    // The quotes are part of the search: a message about 'eventTokens.DiveEvent' does not pass for
    // one about 'eventTokens'.
    EXPECT_NE(error.find(std::string("'") + c.setting + "'"), std::string::npos) << error;
    // Some cases have no value to look for and hold null, which std::string::find must not be
    // given.
    if (c.secret != nullptr) {
      EXPECT_EQ(error.find(c.secret), std::string::npos) << error;
    }
    EXPECT_EQ(s.adAppKey, "unchanged") << c.setting;
  }
}

TEST(Settings, FilesThatCannotBeUsed) {
  GameSettings s;
  std::string error;
  EXPECT_FALSE(LoadSettings("/nonexistent/hookcaster/settings.json", s, error));
  EXPECT_NE(error.find("/nonexistent/hookcaster/settings.json"), std::string::npos) << error;

  // The last is a valid file with one setting nested past the limit of 64.
  const std::string texts[] = {"{\"adAppKey\": ", "[1, 2]", "",
                               "{\"extra\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
  for (const std::string& text : texts) {
    // Cleared so that a message left by the previous text cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(ParseSettings(text, "settings.json", s, error)) << text.substr(0, 20);
    EXPECT_EQ(error.rfind("settings.json: ", 0), 0U) << error;
  }
  // The loop ends with the nested text, so its message is the one held here. The outer object is
  // level 1 and takes 10 columns up to its first bracket; 63 brackets reach level 64, and the
  // 64th, at column 10 + 64 = 74, is one too deep.
  EXPECT_EQ(error, "settings.json: lists and objects nest deeper than 64 levels at line 1, column 74");
}

}  // namespace
}  // namespace game
