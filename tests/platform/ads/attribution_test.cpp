// The two attribution services: the event tracker's file and memory records, and the initialiser
// that must never keep or log its developer key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/attribution_event.h"
#include "platform/analytics/attribution_events.h"
#include "platform/analytics/conversion_tracker.h"
#include "platform/core/log.h"
#include "platform/services/clock.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test a frozen clock, a captured log and a folder path of its own, and clears the
// process-wide tracker afterwards.
class AttributionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.AddSink([this](LogOrigin /*origin*/, LogLevel /*level*/, std::string_view line) { lines.emplace_back(line); });
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    folder = fs::temp_directory_path() / ("hc_attribution_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes leftovers but creates nothing, so a test that writes a file also proves that the
    // tracker makes the missing folders.
    fs::remove_all(folder);
  }
  void TearDown() override {
    // The installed tracker is static and would otherwise carry over into the next test in this
    // process.
    AttributionEvents::Install(nullptr);
    fs::remove_all(folder);
  }

  static LocalTime At(const char* iso) {
    LocalTime t;
    // An EXPECT, because a fatal assertion cannot be used in a function that returns a value. A
    // bad string fails the test but still returns a time.
    EXPECT_TRUE(ParseIsoLocal(iso, t));
    return t;
  }

  // A file that is missing gives an empty list, as the first getline already fails.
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
  // The clock stands still, so the time in a written line can be compared as literal text.
  ManualClock clock{At("2026-03-04T05:06:07")};
  fs::path folder;
};

TEST_F(AttributionTest, TrackAppendsOneOrderedJsonLinePerEventInAFolderItCreates) {
  const fs::path file = folder / "deep" / "events.jsonl";
  AttributionEvents tracker(file.string(), clock, log);
  // The table maps a token to a kind name; tokens are what events carry, kinds are what people
  // filter by.
  tracker.SetKindNames({{"abc123", "AdServed"}});

  AttributionEvent first("abc123");
  // Parameters are written as one flat list, key then value, in the order they were added: two
  // pairs give four entries.
  first.AddCallbackParameter("id", "Coin Double Reward");
  first.AddCallbackParameter("type", "1");
  tracker.Track(first);
  tracker.Track(AttributionEvent("zzz999"));

  const std::vector<std::string> written = ReadLines(file);
  ASSERT_EQ(written.size(), 2U);
  // The id differs from launch to launch, so the expected text is put together around the
  // tracker's own value.
  const std::string launch = tracker.launchId();
  EXPECT_EQ(written[0],
            R"({"time":"2026-03-04T05:06:07+00:00","launch":")" + launch +
                R"(","seq":1,"token":"abc123","kind":"AdServed","params":["id","Coin Double Reward","type","1"]})");
  // A token the table does not know still goes out, with no kind name.
  EXPECT_EQ(written[1], R"({"time":"2026-03-04T05:06:07+00:00","launch":")" + launch +
                            R"(","seq":2,"token":"zzz999","kind":"","params":[]})");
  EXPECT_TRUE(lines.empty());
}

// Every start of the game shares the profile's file; the launch id and the count tell them apart.
TEST_F(AttributionTest, EachLaunchHasItsOwnIdAndCountsFromOne) {
  const fs::path file = folder / "profile.events.jsonl";
  AttributionEvents tracker(file.string(), clock, log);
  tracker.Track(AttributionEvent("a"));
  tracker.Track(AttributionEvent("b"));
  const std::string first = tracker.launchId();
  // Stands for a restart of the game on the same file: the id changes and the count starts again
  // at 1, while the two earlier lines stay.
  tracker.BeginLaunch();
  tracker.Track(AttributionEvent("c"));

  EXPECT_NE(tracker.launchId(), first);
  EXPECT_EQ(tracker.launchId().size(), 16U);
  const std::vector<std::string> written = ReadLines(file);
  ASSERT_EQ(written.size(), 3U);
  // Reads the fields back from the JSON, so this test does not depend on the rest of the line's
  // layout.
  const auto launchAndSeq = [](const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);
    return std::make_pair(j["launch"].get<std::string>(), j["seq"].get<int>());
  };
  EXPECT_EQ(launchAndSeq(written[0]), std::make_pair(first, 1));
  EXPECT_EQ(launchAndSeq(written[1]), std::make_pair(first, 2));
  EXPECT_EQ(launchAndSeq(written[2]), std::make_pair(tracker.launchId(), 1));
}

TEST(EventTime, TheUtcOffsetFollowsTheLocalTime) {
  struct Case {
    int offsetSeconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "2026-03-04T05:06:07+00:00"},
      {3600, "2026-03-04T05:06:07+01:00"},
      {-(9 * 3600 + 30 * 60), "2026-03-04T05:06:07-09:30"},
      {5 * 3600 + 45 * 60, "2026-03-04T05:06:07+05:45"},
  };
  for (const Case& c : cases) {
    LocalTime t;
    ASSERT_TRUE(ParseIsoLocal("2026-03-04T05:06:07", t));
    // Only the suffix may change; the clock digits are already local and must not be shifted. For
    // -34200 seconds the sign covers the whole offset: 9 hours and 30 minutes become -09:30.
    t.utcOffsetSeconds = c.offsetSeconds;
    EXPECT_EQ(FormatIsoWithOffset(t), c.text);
  }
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
  // The comparison is exact, so a listed event holds just these three members, without the time,
  // launch and count that the file lines have.
  EXPECT_EQ(dives[0], (Value{{"kind", "DiveEvent"}, {"token", "t2"}, {"params", {"id", "1"}}}));
  // An event without parameters has an empty array, not a null or an absent member.
  EXPECT_EQ(dives[1]["params"], Value::array());
}

TEST_F(AttributionTest, AnUnwritableLogIsReportedOnceAndEventsStayInMemory) {
  fs::create_directories(folder);
  // A folder where the file should be: opening it for writing fails every time.
  AttributionEvents tracker(folder.string(), clock, log);
  tracker.Track(AttributionEvent("a"));
  tracker.Track(AttributionEvent("b"));
  // Both writes fail, yet the second adds no line, so a broken disk cannot flood the log.
  EXPECT_EQ(lines.size(), 1U);
  EXPECT_EQ(tracker.tracked().size(), 2U);
}

TEST_F(AttributionTest, StaticTrackingReachesOnlyTheInstalledTracker) {
  AttributionEvents tracker("", clock, log);
  // Constructing a tracker does not install it. This event has no receiver and is dropped, not
  // kept for a later Install.
  AttributionEvents::TrackEvent(AttributionEvent("lost"));
  AttributionEvents::Install(&tracker);
  AttributionEvents::TrackEvent(AttributionEvent("kept"));
  ASSERT_EQ(tracker.tracked().size(), 1U);
  EXPECT_EQ(tracker.tracked()[0].token, "kept");
  {
    AttributionEvents shortLived("", clock, log);
    // Replaces the first tracker. When the inner one is destroyed at the end of the block it
    // clears the static pointer itself, and the first one does not come back.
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
  // True only because the key given to Init equals the one set before; the mismatched tracker
  // below shows the other outcome.
  EXPECT_TRUE(tracker.initialisedWithSetKey());
  EXPECT_EQ(tracker.appId(), "com.tidereel.hookcaster");
  EXPECT_EQ(tracker.callbackObject(), "AttributionCallbacks");
  EXPECT_TRUE(lines.empty());

  ConversionTracker mismatched(log);
  mismatched.SetDevKey(key);
  mismatched.Init("Other0123456789Other01", "x");
  // A key that differs still initialises the tracker. The mismatch shows only in the flag and in a
  // log line, which is where a key could leak.
  EXPECT_TRUE(mismatched.initialised());
  EXPECT_FALSE(mismatched.initialisedWithSetKey());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    // Searching for the start of the key also catches a line that prints a shortened form of it.
    EXPECT_EQ(line.find("Other0123"), std::string::npos) << line;
    EXPECT_EQ(line.find(key), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace platform
