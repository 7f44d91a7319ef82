// What goes out with an analytics event: the pairs in order, the three advert layouts with values
// read from the store at the moment of sending, and the token looked up by kind.
#include "game/ads/analytics_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/ads/event_reporter.h"

namespace game::ads_test {
namespace {

using Texts = std::vector<std::string>;

class AnalyticsEventsTest : public AdsWorld {};

// The fixture installs `events` as the tracker behind EventReporter, so each static TrackEvent
// call can be read back from events.tracked().
TEST_F(AnalyticsEventsTest, TrackEventSendsPairsInArrayOrderAndKeepsAnOddLastKey) {
  struct Case {
    const char* name;
    Texts params;
    Texts sent;
    bool errorLogged;
  };
  // An empty last value is not an odd length: "c", "" passes through silently, while the lone
  // "link" is given an empty value and logs an error.
  const Case cases[] = {
      {"empty", {}, {}, false},
      {"pairs in order", {"b", "2", "a", "1", "c", ""}, {"b", "2", "a", "1", "c", ""}, false},
      {"odd length", {"id", "7", "link"}, {"id", "7", "link", ""}, true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so errorLogged judges that case alone and the last case's lines
    // survive the loop.
    lines.clear();
    EventReporter::TrackEvent("as0001", c.params);
    ASSERT_FALSE(events.tracked().empty()) << c.name;
    EXPECT_EQ(events.tracked().back().params, c.sent) << c.name;
    // Only the token was passed in; the kind comes from the fixture's eventTokens, which pair
    // AdServed with as0001.
    EXPECT_EQ(events.tracked().back().kind, "AdServed") << c.name;
    EXPECT_EQ(!lines.empty(), c.errorLogged) << c.name;
  }
  // Reads what the last case logged, so the odd-length case has to stay last in the table.
  EXPECT_NE(lines.at(0).find("\"link\""), std::string::npos);
}

TEST_F(AnalyticsEventsTest, AdvertLayoutsReadTheStoreWhenBuilt) {
  store->SetInt("stage", 12);
  store->SetFloat("xianjin", 1.5F);
  store->SetFloat("daibi", 4500000.0F);
  store->SetInt("startTimes", 3);
  store->SetInt("ggl_times", 2);
  const std::string cash = CashText(*world);
  EXPECT_EQ(cash, "1.50");

  struct Case {
    AdLayout layout;
    Texts expected;
  };
  // Short drops other_int1 and other_int2; Reordered keeps all seven pairs but moves type up to
  // second place and stage_id down to sixth.
  const Case cases[] = {
      {AdLayout::Standard,
       {"id", "Money Reward", "stage_id", "12", "other_str1", "1.50", "other_int1", "4500000", "other_int2", "3",
        "type", "1", "next_stage_id", "2"}},
      {AdLayout::Short,
       {"id", "Money Reward", "stage_id", "12", "other_str1", "1.50", "type", "1", "next_stage_id", "2"}},
      {AdLayout::Reordered,
       {"id", "Money Reward", "type", "1", "other_str1", "1.50", "other_int1", "4500000", "other_int2", "3", "stage_id",
        "12", "next_stage_id", "2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdEventParams(*world, c.layout, "Money Reward", cash, "1"), c.expected) << static_cast<int>(c.layout);
  }

  // Nothing is cached: a later send carries the balance of its own moment.
  store->SetFloat("xianjin", 0);
  // AdEventParams only builds the list, so this is the one event tracked. In the Short layout the
  // cash text is the value of the third pair, hence index 5.
  SendAdEvent(*world, kAdServed, AdLayout::Short, "Nothanks InterAD", CashText(*world), "0");
  ASSERT_EQ(events.tracked().size(), 1U);
  EXPECT_EQ(events.tracked()[0].token, "as0001");
  EXPECT_EQ(events.tracked()[0].params.at(5), "0.00");
}

TEST_F(AnalyticsEventsTest, FreshProfileSendsDefaultsAndAnUnknownKindIsNotSent) {
  EXPECT_EQ(AdEventParams(*world, AdLayout::Standard, "per 30s interAD", kNonInterstitial, "0"),
            (Texts{"id", "per 30s interAD", "stage_id", "0", "other_str1", "non interstitial", "other_int1", "0",
                   "other_int2", "0", "type", "0", "next_stage_id", "0"}));
  // A missing pzTimes does not read as 0 here: the text changes only once a 0 is actually stored.
  EXPECT_EQ(FreeClaimText(*world), "Don't need watch RV");
  store->SetInt("pzTimes", 0);
  EXPECT_EQ(FreeClaimText(*world), "Need watch RV");

  // The fixture's settings hold no token for this kind, so the event is dropped with a single log
  // line.
  SendEvent(*world, kDeepLinkOpened, {"link", ""});
  EXPECT_TRUE(events.tracked().empty());
  EXPECT_EQ(lines.size(), 1U);
}

}  // namespace
}  // namespace game::ads_test
