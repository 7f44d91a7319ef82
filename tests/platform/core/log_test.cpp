#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Line {
  LogOrigin origin;
  LogLevel level;
  std::string text;
};

struct Case {
  const char* name;
  LogOrigin origin;
  LogLevel level;
  bool switchOn;
  bool reaches;
};

// The game's switch mutes the game's own lines only; a fault below the game always reaches the sinks.
TEST(Log, SwitchMutesGameLinesOnly) {
  const Case cases[] = {
      {"game info, switch on", LogOrigin::Game, LogLevel::Info, true, true},
      {"game error, switch on", LogOrigin::Game, LogLevel::Error, true, true},
      {"game info, switch off", LogOrigin::Game, LogLevel::Info, false, false},
      {"game error, switch off", LogOrigin::Game, LogLevel::Error, false, false},
      {"engine info, switch on", LogOrigin::Engine, LogLevel::Info, true, true},
      {"engine error, switch on", LogOrigin::Engine, LogLevel::Error, true, true},
      {"engine info, switch off", LogOrigin::Engine, LogLevel::Info, false, true},
      {"engine error, switch off", LogOrigin::Engine, LogLevel::Error, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    std::vector<Line> first;
    std::vector<Line> second;
    log.AddSink([&first](LogOrigin o, LogLevel l, std::string_view t) { first.push_back({o, l, std::string(t)}); });
    log.AddSink([&second](LogOrigin o, LogLevel l, std::string_view t) { second.push_back({o, l, std::string(t)}); });
    log.SetEnabled(c.switchOn);

    // Through the named writers, as game and engine code call them.
    const bool info = c.level == LogLevel::Info;
    if (c.origin == LogOrigin::Game && info) {
      log.Info("line");
    } else if (c.origin == LogOrigin::Game) {
      log.Error("line");
    } else if (info) {
      log.EngineInfo("line");
    } else {
      log.EngineError("line");
    }

    ASSERT_EQ(first.size(), c.reaches ? 1U : 0U);
    ASSERT_EQ(second.size(), first.size()) << "every sink sees the same lines";
    if (c.reaches) {
      EXPECT_EQ(first[0].origin, c.origin);
      EXPECT_EQ(first[0].level, c.level);
      EXPECT_EQ(first[0].text, "line");
    }
    // The switch itself is untouched by an engine line getting through.
    EXPECT_EQ(log.Enabled(), c.switchOn);
  }
}

}  // namespace
}  // namespace platform
