// The two attribution services: the event tracker's file and memory records, and the initialiser
// that must never keep or log its developer key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/attribution_event.h"
#include "platform/analytics/attribution_events.h"
#include "platform/analytics/conversion_tracker.h"
#include "platform/core/log.h"
#include "platform/services/clock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AttributionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.AddSink([this](LogOrigin /*origin*/, LogLevel /*level*/, std::string_view line) { lines.emplace_back(line); });
    folder = fs::temp_directory_path() / ("hc_attribution_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override {
    AttributionEvents::Install(nullptr);
    fs::remove_all(folder);
  }

  static LocalTime At(const char* iso) {
    LocalTime t;
    EXPECT_TRUE(ParseIsoLocal(iso, t));
    return t;
  }

  static std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      out.push_back(line);
    }
    return out;
  }

  Log log;
  std::vector<std::string> lines;
  ManualClock clock{At("2026-03-04T05:06:07")};
  fs::path folder;
};

TEST_F(AttributionTest, TrackAppendsOneOrderedJsonLinePerEventInAFolderItCreates) {
  const fs::path file = folder / "deep" / "events.jsonl";
  AttributionEvents tracker(file.string(), clock, log);
  tracker.SetKindNames({{"abc123", "AdServed"}});

  AttributionEvent first("abc123");
  first.AddCallbackParameter("id", "Coin Double Reward");
  first.AddCallbackParameter("type", "1");
  tracker.Track(first);
  tracker.Track(AttributionEvent("zzz999"));

  const std::vector<std::string> written = ReadLines(file);
  ASSERT_EQ(written.size(), 2U);
  EXPECT_EQ(
      written[0],
      R"({"time":"2026-03-04T05:06:07","token":"abc123","kind":"AdServed","params":["id","Coin Double Reward","type","1"]})");
  // A token the table does not know still goes out, with no kind name.
  EXPECT_EQ(written[1], R"({"time":"2026-03-04T05:06:07","token":"zzz999","kind":"","params":[]})");
  EXPECT_TRUE(lines.empty());
}

TEST_F(AttributionTest, ListFiltersByKindOldestFirst) {
  AttributionEvents tracker("", clock, log);
  tracker.SetKindNames({{"t1", "GameLaunch"}, {"t2", "DiveEvent"}});
  AttributionEvent dive("t2");
  dive.AddCallbackParameter("id", "1");
  tracker.Track(AttributionEvent("t1"));
  tracker.Track(dive);
  tracker.Track(AttributionEvent("t2"));

  EXPECT_EQ(tracker.List().size(), 3U);
  const Value dives = tracker.List("DiveEvent");
  ASSERT_EQ(dives.size(), 2U);
  EXPECT_EQ(dives[0], (Value{{"kind", "DiveEvent"}, {"token", "t2"}, {"params", {"id", "1"}}}));
  EXPECT_EQ(dives[1]["params"], Value::array());
}

TEST_F(AttributionTest, AnUnwritableLogIsReportedOnceAndEventsStayInMemory) {
  fs::create_directories(folder);
  // A folder where the file should be: opening it for writing fails every time.
  AttributionEvents tracker(folder.string(), clock, log);
  tracker.Track(AttributionEvent("a"));
  tracker.Track(AttributionEvent("b"));
  EXPECT_EQ(lines.size(), 1U);
  EXPECT_EQ(tracker.tracked().size(), 2U);
}

TEST_F(AttributionTest, StaticTrackingReachesOnlyTheInstalledTracker) {
  AttributionEvents tracker("", clock, log);
  AttributionEvents::TrackEvent(AttributionEvent("lost"));
  AttributionEvents::Install(&tracker);
  AttributionEvents::TrackEvent(AttributionEvent("kept"));
  ASSERT_EQ(tracker.tracked().size(), 1U);
  EXPECT_EQ(tracker.tracked()[0].token, "kept");
  {
    AttributionEvents shortLived("", clock, log);
    AttributionEvents::Install(&shortLived);
  }
  EXPECT_EQ(AttributionEvents::Installed(), nullptr);
}

TEST_F(AttributionTest, ConversionTrackerRecordsItsStartButNeverTheKey) {
  const std::string key = "Abcdefghij0123456789Kl";
  ConversionTracker tracker(log);
  tracker.SetDevKey(key);
  tracker.SetAppId("com.tidereel.hookcaster");
  tracker.Init(key, "AttributionCallbacks");
  EXPECT_TRUE(tracker.initialisedWithSetKey());
  EXPECT_EQ(tracker.appId(), "com.tidereel.hookcaster");
  EXPECT_EQ(tracker.callbackObject(), "AttributionCallbacks");
  EXPECT_TRUE(lines.empty());

  ConversionTracker mismatched(log);
  mismatched.SetDevKey(key);
  mismatched.Init("Other0123456789Other01", "x");
  EXPECT_TRUE(mismatched.initialised());
  EXPECT_FALSE(mismatched.initialisedWithSetKey());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Other0123"), std::string::npos) << line;
    EXPECT_EQ(line.find(key), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace platform
