/*
 * Loads policy files and checks the Policy that comes out, or the error text when loading fails.
 * The shipped policies come from the config directory; the other tests write their own JSON
 * through WritePolicy and hand the returned path to LoadPolicy. A good file must override the keys
 * it lists and leave the rest at their defaults. A bad one must give false and an error that holds
 * both the path and what is wrong.
 */
#include "app/sim/policy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sim {
namespace {

std::string WritePolicy(const std::string& name, const std::string& text) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hookcaster-sim-policy-test";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / name;
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the path is returned. Opening truncates, so a reused name such as bad.json
  // holds only the latest text.
  std::ofstream(path) << text;
  return path.string();
}

TEST(LoadPolicy, ShippedPoliciesLoad) {
  for (const char* name : {"casual", "grinder", "ad-averse"}) {
    Policy p;
    std::string error;
    EXPECT_TRUE(LoadPolicy(PolicyPath(name, HC_CONFIG_DIR), p, error)) << error;
    EXPECT_EQ(p.name, name);
  }
}

TEST(LoadPolicy, ReadsEveryRuleAndKeepsDefaultsForTheRest) {
  Policy p;
  std::string error;
  ASSERT_TRUE(LoadPolicy(WritePolicy("full.json", R"({"sessionsPerDay": 4, "sessionMinutes": [2, 6],
      "buy": "ratio", "linePerHook": 2, "videoChance": {"settlement": 0.7}, "moneyMode": "check",
      "variantAnswerSeconds": 9, "opensBottles": false})"),
                         p, error))
      << error;
  // A single number is read as a range with equal ends: 4 gives min 4 and max 4, while the pair
  // [2, 6] gives max 6.
  EXPECT_DOUBLE_EQ(p.sessionsPerDay.min, 4);
  EXPECT_DOUBLE_EQ(p.sessionsPerDay.max, 4);
  EXPECT_DOUBLE_EQ(p.sessionMinutes.max, 6);
  EXPECT_EQ(p.buy, BuyRule::Ratio);
  EXPECT_DOUBLE_EQ(p.linePerHook, 2);
  EXPECT_DOUBLE_EQ(p.VideoChance("settlement"), 0.7);
  EXPECT_DOUBLE_EQ(p.VideoChance("stamina"), 0.5);  // the default's default
  EXPECT_EQ(p.moneyMode, MoneyModeRoute::Check);
  EXPECT_DOUBLE_EQ(p.variantAnswerSeconds, 9);
  EXPECT_FALSE(p.opensBottles);
  EXPECT_TRUE(p.claimsCash);
}

TEST(LoadPolicy, AFaultNamesTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"buy": "everything"})", "\"buy\" must be one of"},
      {R"({"sessionMinutes": [9, 3]})", "\"sessionMinutes\" must be min <= max"},
      {R"({"videoChance": {"stamina": 1.5}})", "\"videoChance.stamina\" must be a probability"},
      {R"({"reactionFrames": 2.5})", "\"reactionFrames\" must be a whole number"},
      {R"({"moneyMode": "deeplink"})", "\"moneyMode\" must be one of \"never\", \"toggle\", \"check\""},
      {R"({"variantAnswerSeconds": -1})", "\"variantAnswerSeconds\" must be a number from 0"},
      {R"({"dayStartHour": 20, "dayEndHour": 10})", "\"dayEndHour\" must come after"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"opensBottles": )", "not a JSON object"},
  };
  for (const Case& c : cases) {
    const std::string path = WritePolicy("bad.json", c.text);
    Policy p;
    std::string error;
    EXPECT_FALSE(LoadPolicy(path, p, error)) << c.text;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sim
