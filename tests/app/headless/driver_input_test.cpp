/*
 * Feeds the headless driver lines at and just past its limits, and checks that it refuses the bad
 * ones with a telling message and leaves the game as it was. Each test gets a fresh fixture, which
 * starts a session on an empty folder and puts a driver on top. The tests then talk to it through
 * Run, in order, since each line acts on the state the earlier ones left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/common/game_session.h"
#include "app/headless/scenario_driver.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The driver on the real game, a store of its own, the clock at the driver's default start.
class DriverInput : public ::testing::Test {
 protected:
  // The process id and the test's name go into the folder name, so tests running side by side do
  // not share a store.
  DriverInput()
      : folder_(fs::temp_directory_path() / ("hc_driver_input_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // A folder left by an earlier process with the same id would bring its old profile along.
    fs::remove_all(folder_);
    SessionOptions options;
    options.storePath = (folder_ / "profile.db").string();
    options.assetsDir = HC_ASSETS_DIR;
    platform::ParseIsoLocal("2026-01-01T12:00:00", options.clockStart);
    session_ = std::make_unique<GameSession>(options);
    std::string error;
    EXPECT_TRUE(session_->Start(error)) << error;
    driver_ = std::make_unique<ScenarioDriver>(*session_);
  }
  ~DriverInput() override {
    // The driver was built on the session, so it goes first; the session goes before the folder
    // that holds its store.
    driver_.reset();
    session_.reset();
    fs::remove_all(folder_);
  }

  ScenarioDriver::Answer Run(const std::string& line) {
    bool answered = false;
    return driver_->RunLine(line, answered);
  }

  fs::path folder_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<ScenarioDriver> driver_;
};

// Nested(2) is "[[1]]": the depth counts brackets, not the number inside.
std::string Nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
}

// Numbers the driver cannot carry through are refused with a message, and change nothing.
TEST_F(DriverInput, RefusesNumbersOutOfRange) {
  ASSERT_TRUE(ScenarioDriver::IsOk(Run("launch")));
  const float coins = session_->store()->GetFloat("jinbi", -1);
  struct Case {
    std::string line;
    const char* error;  // a part of the message
  };
  // Several of these are fine as doubles but too large for their target: 1e39 is past the largest
  // float, about 3.4e38, and 3e9 is past the largest signed 32-bit integer, 2147483647.
  const Case cases[] = {
      {"clock advance 1e300s", "out of range"},
      {"clock advance -1e300s", "out of range"},
      {"clock advance 1e12d", "out of range"},
      {"clock advance inf", "out of range"},
      {"clock advance nan", "out of range"},
      {"clock advance 5x", "like 90s"},
      {"seconds 1e300", "out of range"},
      {"seconds -1", "number of game seconds"},
      {"frames -1", "count of frames"},
      {"frames 1.5", "count of frames"},
      {"set GameManager.jinbi 1e39", "out of range for a float"},
      {"set GameManager.jinbi -1e39", "out of range for a float"},
      {"store set jinbi float 1e39", "out of range for a float"},
      {"store set stage int 3e9", "whole 32-bit number"},
      {"clock set 0000-12-31T23:59:59", "date-time"},
  };
  for (const Case& c : cases) {
    const ScenarioDriver::Answer answer = Run(c.line);
    EXPECT_FALSE(ScenarioDriver::IsOk(answer)) << c.line;
    EXPECT_NE(answer.value("error", std::string()).find(c.error), std::string::npos)
        << c.line << ": " << answer.value("error", std::string());
  }
  // Advancing by nothing reads the clock back; it still shows the start, so no refused line moved
  // it.
  EXPECT_EQ(Run("clock advance 0s")["clock"], "2026-01-01T12:00:00");
  EXPECT_EQ(session_->store()->GetFloat("jinbi", -1), coins);
}

// The clock's last second is 9999-12-31T23:59:59: a jump or a run of frames may reach it, never pass.
TEST_F(DriverInput, KeepsTheClockWithinFourDigitYears) {
  ASSERT_TRUE(ScenarioDriver::IsOk(Run("clock set 9999-12-31T23:00:00")));
  EXPECT_FALSE(ScenarioDriver::IsOk(Run("clock advance 2h")));
  // This lands on 23:59:00 only if the refused two hours left the clock at 23:00:00.
  EXPECT_EQ(Run("clock advance 59m")["clock"], "9999-12-31T23:59:00");
  ASSERT_TRUE(ScenarioDriver::IsOk(Run("launch")));
  // The clock has less than a minute left, far short of 3600 seconds.
  EXPECT_FALSE(ScenarioDriver::IsOk(Run("seconds 3600")));
  ASSERT_TRUE(ScenarioDriver::IsOk(Run("clock set 0001-01-01T00:00:10")));
  // Ten seconds back is exactly the first second of year 1; eleven would fall into year 0.
  EXPECT_FALSE(ScenarioDriver::IsOk(Run("clock advance -11s")));
  EXPECT_EQ(Run("clock advance -10s")["clock"], "0001-01-01T00:00:00");
}

// An argument nested far past any file of ours is refused before anything walks it.
TEST_F(DriverInput, RefusesDeepArguments) {
  ASSERT_TRUE(ScenarioDriver::IsOk(Run("launch")));
  EXPECT_TRUE(ScenarioDriver::IsOk(Run("expect store get absentKey != " + Nested(64))));
  // 65 is the first depth past the limit; 60000 shows that a huge argument is refused in the same
  // way.
  for (const int depth : {65, 60000}) {
    const ScenarioDriver::Answer answer = Run("expect store get absentKey != " + Nested(depth));
    EXPECT_FALSE(ScenarioDriver::IsOk(answer)) << depth;
    const std::string error = answer.value("error", std::string());
    // The column counts within the argument, and the 65th bracket is the first one too deep, so
    // both depths report the same place.
    EXPECT_NE(error.find("deeper than 64 levels at line 1, column 65"), std::string::npos) << error;
    EXPECT_LT(error.size(), 200U) << "the value is quoted by a short prefix";
  }
}

}  // namespace
}  // namespace app
