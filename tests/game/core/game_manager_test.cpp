#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core_world.h"
#include "game/core/profile_clock.h"
#include "platform/store/key_value_store.h"

namespace game {
namespace {

using coretest::CoreWorld;

TEST(GameManagerProfile, FreshProfileDefaults) {
  CoreWorld w;
  GameManager& gm = w.MakeManager(false);
  struct Case {
    const char* name;
    std::function<double()> read;
    double value;
  };
  const Case cases[] = {
      {"startTimes", [&] { return gm.startTimes(); }, 0},
      {"Tili", [&] { return gm.Tili(); }, 50},
      {"lixianshouyi", [&] { return gm.lixianshouyi(); }, 0},
      {"fishLevel", [&] { return gm.fishLevel(); }, 1},
      {"jinbi", [&] { return gm.jinbi(); }, 0},
      {"xianjin", [&] { return gm.xianjin(); }, 0},
      {"daibi", [&] { return gm.daibi(); }, 0},
      {"LineDistance", [&] { return gm.LineDistance(); }, 30},
      {"HookNumber", [&] { return gm.HookNumber(); }, 3},
      {"beRateTimes", [&] { return gm.beRateTimes(); }, 4},
      {"timesToShowBottle", [&] { return gm.timesToShowBottle(); }, 2},
      {"shici", [&] { return gm.shici(); }, 10},
      {"haixingTimes", [&] { return gm.haixingTimes(); }, 50},
      {"toShowTicketTimes", [&] { return gm.toShowTicketTimes(); }, 0},
      {"stage", [&] { return gm.stage(); }, 0},
      {"stage with the dive-end fallback", [&] { return gm.stage(1); }, 1},
      {"time", [&] { return gm.time(); }, static_cast<double>(MinutesSince2020(coretest::TestMorning()))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.read(), c.value) << c.name;
  }
  EXPECT_FALSE(gm.isWaitingAddTili());
  EXPECT_FALSE(gm.shiB());
  EXPECT_TRUE(gm.isShowTicketUnderSea());
  EXPECT_EQ(gm.waitedAddTiliTimespan(), FormatDateTime(coretest::TestMorning()));
  // Defaults are never written back.
  EXPECT_FALSE(w.store->TypeOf("time").has_value());
  EXPECT_FALSE(w.store->TypeOf("tili").has_value());
}

TEST(GameManagerProfile, FlagsReadTrueOnlyForExactlyOne) {
  CoreWorld w;
  GameManager& gm = w.MakeManager(false);
  const std::pair<int, bool> stored[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (auto [value, expected] : stored) {
    w.store->SetInt("haveTicket", value);
    w.store->SetInt("isShowGGLbtn", value);
    EXPECT_EQ(gm.isTicket(), expected) << value;
    EXPECT_EQ(gm.isShowGGLbtn(), expected) << value;
    // A ticket waiting to be accounted for keeps the next one off the sea floor.
    EXPECT_EQ(gm.isShowTicketUnderSea(), !expected) << value;
  }
  gm.set_shiB(true);
  EXPECT_EQ(w.store->GetInt("shiB", -1), 1);
  gm.set_shiB(false);
  EXPECT_EQ(w.store->GetInt("shiB", -1), 0);
}

// The getters read every frame keep what they read until the store changes: a write from outside
// the game manager (a script's `store set`, another component) must reach the next read, and a key
// of another type reads as the default with one log line until it is written again.
TEST(GameManagerProfile, GettersReadEveryFrameSeeEveryWriteToTheStore) {
  CoreWorld w;
  GameManager& gm = w.MakeManager(false);
  struct Case {
    const char* key;
    std::function<double()> read;
    double fallback;
    bool isFloat;
  };
  const Case cases[] = {
      {"tili", [&] { return gm.Tili(); }, 50, false},
      {"lixian", [&] { return gm.lixianshouyi(); }, 0, false},
      {"fishlv", [&] { return gm.fishLevel(); }, 1, false},
      {"linedistance", [&] { return gm.LineDistance(); }, 30, false},
      {"hooknumber", [&] { return gm.HookNumber(); }, 3, false},
      {"isWaitingAddTili", [&] { return gm.isWaitingAddTili() ? 1 : 0; }, 0, false},
      {"jinbi", [&] { return gm.jinbi(); }, 0, true},
      {"xianjin", [&] { return gm.xianjin(); }, 0, true},
      {"daibi", [&] { return gm.daibi(); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.read(), c.fallback);
    if (c.isFloat) {
      w.store->SetFloat(c.key, 1.5F);
      EXPECT_EQ(c.read(), 1.5);
    } else {
      w.store->SetInt(c.key, 1);
      EXPECT_EQ(c.read(), 1);
    }
    // Another key's write leaves this one as it was.
    w.store->SetInt("unrelated", static_cast<int>(w.store->writes()));
    EXPECT_EQ(c.read(), c.isFloat ? 1.5 : 1);
    w.logLines.clear();
    w.store->SetText(c.key, "seven");
    EXPECT_EQ(c.read(), c.fallback);
    EXPECT_EQ(c.read(), c.fallback);
    EXPECT_EQ(w.logLines.size(), 1U);
    w.store->SetText(c.key, "eight");
    EXPECT_EQ(c.read(), c.fallback);
    EXPECT_EQ(w.logLines.size(), 2U);
  }
}

TEST(GameManagerProfile, BalanceSettersRefreshTheirCounterInTheSameCall) {
  CoreWorld w;
  GameManager& gm = w.MakeManager(false);
  gm.set_jinbi(12345678);
  EXPECT_EQ(gm.jinbiTxt->text(), "1.234568E+07");
  EXPECT_EQ(gm.jinbi(), 12345678.0F);
  gm.set_xianjin(0.45F);
  EXPECT_EQ(gm.xianjinTxt->text(), "0.45");
  EXPECT_EQ(gm.xianjin(), 0.45F);  // read back bit for bit
  gm.set_daibi(4500000);
  EXPECT_EQ(gm.daibiTxt->text(), "4500000");
  EXPECT_EQ(w.store->TypeOf("jinbi"), platform::StoredType::Float);
}

TEST(GameManagerStartUp, FirstStartCountsItAndEarnsNoOfflineMinutes) {
  CoreWorld w;
  GameManager& gm = w.MakeManager();
  EXPECT_EQ(gm.startTimes(), 1);
  EXPECT_EQ(gm.lixianshouyi(), 0);
  EXPECT_EQ(gm.mytime, MinutesSince2020(coretest::TestMorning()));
  EXPECT_FALSE(w.log.Enabled());
  w.Frames(1);
  EXPECT_EQ(gm.fishLevel(), 3);
  // The counters are written 0.2 s after start-up.
  EXPECT_EQ(gm.tiliTxt->text(), "");
  w.Frames(12);
  EXPECT_EQ(gm.tiliTxt->text(), "50/50");
  EXPECT_EQ(gm.LineTxt->text(), "30m");
  EXPECT_EQ(gm.xianjinTxt->text(), "0.00");
}

// The machine's clock moves between any two reads; here every read is a minute later than the last.
class MinuteEveryRead final : public platform::Clock {
 public:
  [[nodiscard]] platform::LocalTime Now() const override {
    platform::LocalTime t = coretest::TestMorning();
    t.seconds += 60 * reads_++;
    return t;
  }

 private:
  mutable int64_t reads_ = 0;
};

// The fish level is put back in step with the line on the next frame, whichever of the two a write
// changed, and by whom.
TEST(GameManagerStartUp, TheFishLevelFollowsTheLineWhoeverWritesEither) {
  CoreWorld w;
  GameManager& gm = w.MakeManager();
  w.Frames(1);
  EXPECT_EQ(gm.fishLevel(), 3);
  w.store->SetInt("linedistance", 70);
  w.Frames(1);
  EXPECT_EQ(gm.fishLevel(), 7);
  w.store->SetInt("fishlv", 2);
  w.Frames(1);
  EXPECT_EQ(gm.fishLevel(), 7);
  gm.set_LineDistance(40);
  w.Frames(2);
  EXPECT_EQ(gm.fishLevel(), 4);
}

TEST(GameManagerStartUp, AFirstStartEarnsNoOfflineMinutesWhateverTheClockDoes) {
  CoreWorld w;
  MinuteEveryRead clock;
  w.world.SetService<platform::Clock>(&clock);
  GameManager& gm = w.MakeManager();
  EXPECT_EQ(gm.lixianshouyi(), 0);
}

TEST(GameManagerStartUp, ABottleOneDiveAwayFloatsAtOnce) {
  CoreWorld w;
  w.store->SetInt("pltimes", 1);
  w.store->SetInt("EveryDayPingzicishu", 35);
  GameManager& gm = w.MakeManager();
  EXPECT_TRUE(gm.showOntheSeaBottle());
  // Floating, the bottle has already drawn the countdown to the next one: one dive at no cash.
  EXPECT_EQ(gm.timesToShowBottle(), 1);
}

// The refill moment is fixed at the first frame below full; exactly five hours later the bar is full.
TEST(GameManagerStamina, RefillsFiveHoursAfterTheFirstDrop) {
  CoreWorld w;
  GameManager& gm = w.MakeManager();
  gm.set_Tili(49);
  w.Frames(1);
  EXPECT_TRUE(gm.isWaitingAddTili());
  const std::string moment = gm.waitedAddTiliTimespan();
  EXPECT_EQ(gm.jiatilishijian->text(), "05:00:00");
  EXPECT_EQ(gm.shijian->text(), "Return to full in 05:00:00");

  // Another dive while the countdown runs does not move it.
  gm.set_Tili(48);
  w.clock.AdvanceSeconds(5 * 3600 - 1);
  w.Frames(1);
  EXPECT_EQ(gm.waitedAddTiliTimespan(), moment);
  EXPECT_EQ(gm.Tili(), 48);
  EXPECT_EQ(gm.jiatilishijian->text(), "00:00:01");

  w.clock.AdvanceSeconds(1);
  w.Frames(1);
  EXPECT_EQ(gm.Tili(), 50);
  EXPECT_EQ(gm.tiliTxt->text(), "50/50");
  EXPECT_EQ(gm.shijian->text(), "");
  EXPECT_EQ(gm.jiatilishijian->text(), "00:00:00");
  EXPECT_TRUE(gm.isWaitingAddTili());  // cleared by the full bar on the next frame
  w.Frames(1);
  EXPECT_FALSE(gm.isWaitingAddTili());
}

// The countdown shows whole seconds: sixty frames make one new text, not sixty. A text something
// else overwrote, a refill moment changed in the store, and a new label show again on the next
// frame.
TEST(GameManagerStamina, TheCountdownIsWrittenWhenTheShownSecondChanges) {
  CoreWorld w;
  GameManager& gm = w.MakeManager();
  auto playFrames = [&w](int n) {
    for (int i = 0; i < n; ++i) {
      w.clock.AdvanceSeconds(1.0 / 60);
      w.Frames(1);
    }
  };
  gm.set_Tili(49);
  w.Frames(1);
  const uint64_t first = gm.jiatilishijian->version();
  playFrames(60);
  EXPECT_EQ(gm.jiatilishijian->text(), "04:59:59");
  EXPECT_EQ(gm.jiatilishijian->version(), first + 1) << "one second, one new text";
  EXPECT_EQ(gm.shijian->text(), "Return to full in 04:59:59");

  gm.shijian->SetText("something else");
  playFrames(1);
  EXPECT_EQ(gm.shijian->text(), "Return to full in " + gm.jiatilishijian->text());

  w.store->SetText("waitedAddTiliTimespan", FormatDateTime({w.clock.Now().seconds + 3 * 3600 + 2, 0}));
  playFrames(1);
  EXPECT_EQ(gm.jiatilishijian->text(), "03:00:01");

  // Another label handed to the digits, with no text changed anywhere since, shows them too.
  playFrames(1);
  gm.jiatilishijian = w.MakeText("digits");
  playFrames(1);
  EXPECT_EQ(gm.shijian->text(), "Return to full in " + gm.jiatilishijian->text());
}

// The clock keeps what it read while nothing is written; a top-up written mid-countdown still ends
// the countdown on the next frame, and a later drop starts a new one.
TEST(GameManagerStamina, AWriteDuringTheCountdownIsSeenOnTheNextFrame) {
  CoreWorld w;
  GameManager& gm = w.MakeManager();
  gm.set_Tili(49);
  w.Frames(3);
  EXPECT_EQ(gm.jiatilishijian->text(), "05:00:00");

  gm.set_Tili(50);
  w.Frames(1);
  EXPECT_EQ(gm.jiatilishijian->text(), "00:00:00");
  EXPECT_EQ(gm.shijian->text(), "");
  EXPECT_FALSE(gm.isWaitingAddTili());

  w.clock.AdvanceSeconds(3600);
  gm.set_Tili(10);
  w.Frames(2);
  EXPECT_EQ(gm.jiatilishijian->text(), "05:00:00");
}

TEST(GameManagerStamina, AnUnreadableOrAbsentRefillMomentRefillsInTheSameFrame) {
  for (const char* moment : {static_cast<const char*>("not a date"), static_cast<const char*>(nullptr)}) {
    CoreWorld w;
    w.store->SetInt("tili", 3);
    w.store->SetInt("isWaitingAddTili", 1);
    if (moment != nullptr) {
      w.store->SetText("waitedAddTiliTimespan", moment);
    }
    GameManager& gm = w.MakeManager();
    w.Frames(1);
    EXPECT_EQ(gm.Tili(), 50) << (moment != nullptr ? moment : "absent");
  }
}

TEST(GameManagerUpgrades, ARefusedPurchaseChangesNothingAndSaysSo) {
  CoreWorld w;
  GameManager& gm = w.MakeManager(false);  // no start-up: the log stays on
  gm.lineDic = {{40, 100}};
  gm.hookDic = {{4, 100}};
  gm.set_jinbi(99.5F);
  gm.UpLine();
  gm.UpHook();
  EXPECT_EQ(gm.jinbi(), 99.5F);
  EXPECT_EQ(gm.LineDistance(), 30);
  EXPECT_EQ(gm.HookNumber(), 3);
  EXPECT_EQ(gm.LineTxt->text(), "");  // not even a refresh
  ASSERT_EQ(w.logLines.size(), 2U);
  EXPECT_EQ(w.logLines[0], "没有足够金币");

  gm.set_jinbi(200);
  gm.UpLine();
  gm.UpHook();
  EXPECT_EQ(gm.jinbi(), 0.0F);
  EXPECT_EQ(gm.LineDistance(), 40);
  EXPECT_EQ(gm.HookNumber(), 4);
  // Both next levels are past the tables: nothing more to buy whatever the balance.
  gm.set_jinbi(1e9F);
  gm.UpLine();
  gm.UpHook();
  EXPECT_EQ(gm.LineDistance(), 40);
  EXPECT_EQ(gm.HookNumber(), 4);
  EXPECT_EQ(gm.linecost->text(), "MAX");
}

// The limits hold even where a table prices a level beyond them: nothing is bought, yet unlike a
// refusal for want of coins the counters are written.
TEST(GameManagerUpgrades, PastTheLimitsNothingIsBoughtButTheCountersRefresh) {
  CoreWorld w;
  GameManager& gm = w.MakeManager(false);
  gm.lineDic = {{520, 10}};
  gm.hookDic = {{52, 10}};
  gm.set_LineDistance(510);
  gm.set_HookNumber(51);
  gm.set_jinbi(100);
  gm.UpLine();
  EXPECT_EQ(gm.LineDistance(), 510);
  EXPECT_EQ(gm.jinbi(), 100.0F);
  EXPECT_EQ(gm.LineTxt->text(), "510m");
  EXPECT_EQ(gm.linecost->text(), "10");
  gm.LineTxt->SetText("");
  gm.UpHook();
  EXPECT_EQ(gm.HookNumber(), 51);
  EXPECT_EQ(gm.jinbi(), 100.0F);
  EXPECT_EQ(gm.HookTxt->text(), "51");
  EXPECT_EQ(gm.LineTxt->text(), "510m");
  EXPECT_TRUE(w.logLines.empty());  // not a refusal: no "not enough coins" line
}

}  // namespace
}  // namespace game
