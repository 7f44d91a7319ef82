#include "game/core/profile_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

platform::LocalTime At(int y, int mo, int d, int h, int mi, int s, int millis = 0) {
  return {platform::SecondsFromCivil({y, mo, d, h, mi, s}), millis};
}

TEST(ProfileClock, CountsFrom2020TruncatedTowardZero) {
  struct Case {
    platform::LocalTime t;
    int minutes;
    int days;
  };
  const Case cases[] = {
      {At(2020, 1, 1, 0, 0, 0), 0, 0},
      {At(2020, 1, 1, 0, 0, 59, 999), 0, 0},
      {At(2020, 1, 1, 0, 1, 0), 1, 0},
      {At(2020, 1, 1, 23, 59, 59), 1439, 0},
      {At(2020, 1, 2, 0, 0, 0), 1440, 1},
      {At(2020, 3, 1, 0, 0, 0), 60 * 24 * 60, 60},  // 2020 is a leap year
      // Before 2020 the counts are negative, and a part-minute or part-day counts nothing.
      {At(2019, 12, 31, 23, 59, 30), 0, 0},
      {At(2019, 12, 31, 23, 58, 30), -1, 0},
      {At(2019, 12, 31, 0, 0, 0), -1440, -1},
      {At(2019, 12, 30, 12, 0, 0), -2160, -1},
      // Past what a saved 32-bit count holds (about 4,083 years on) the minutes stop at its end
      // instead of wrapping round to the other sign; the driver's earliest moment still fits.
      {At(9999, 12, 31, 23, 59, 59), 2147483647, 2914634},
      {At(1, 1, 1, 0, 0, 0), -1061890560, -737424},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinutesSince2020(c.t), c.minutes) << platform::FormatIsoLocal(c.t);
    EXPECT_EQ(DaysSince2020(c.t), c.days) << platform::FormatIsoLocal(c.t);
  }
  // Quit at 10:00 and start again at 12:30 the same day: 150 minutes away.
  EXPECT_EQ(MinutesSince2020(At(2026, 3, 1, 12, 30, 0)) - MinutesSince2020(At(2026, 3, 1, 10, 0, 0)), 150);
}

TEST(ProfileClock, RefillMomentTextReadsBackToTheSecond) {
  const platform::LocalTime moments[] = {At(2026, 3, 1, 15, 4, 5, 750), At(2024, 2, 29, 0, 0, 0),
                                         At(1999, 12, 31, 23, 59, 59)};
  for (const platform::LocalTime& t : moments) {
    const std::string text = FormatDateTime(t);
    platform::LocalTime back;
    ASSERT_TRUE(ParseDateTime(text, back)) << text;
    EXPECT_EQ(back.seconds, t.seconds) << text;
    EXPECT_EQ(back.millis, 0) << text;
  }
  EXPECT_EQ(FormatDateTime(At(2026, 3, 1, 15, 4, 5)), "03/01/2026 15:04:05");
}

TEST(ProfileClock, LenientReadingOfDateTimeTexts) {
  struct Case {
    const char* text;
    platform::LocalTime t;
  };
  const Case cases[] = {
      {"3/1/2026 5:04:05", At(2026, 3, 1, 5, 4, 5)},
      {"  03/01/2026 15:04:05 ", At(2026, 3, 1, 15, 4, 5)},
      {"3/1/2026 3:04:05 PM", At(2026, 3, 1, 15, 4, 5)},
      {"3/1/2026 12:00:00 AM", At(2026, 3, 1, 0, 0, 0)},
      {"3/1/2026 12:30:00 pm", At(2026, 3, 1, 12, 30, 0)},
      {"3/1/2026 15:04", At(2026, 3, 1, 15, 4, 0)},
      {"3/1/2026", At(2026, 3, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    platform::LocalTime back;
    ASSERT_TRUE(ParseDateTime(c.text, back)) << c.text;
    EXPECT_EQ(back.seconds, c.t.seconds) << c.text;
  }
}

TEST(ProfileClock, TextsThatAreNoDateTime) {
  const char* texts[] = {"",
                         "garbage",
                         "2026-03-01T10:00:00",  // not our format
                         "13/01/2026 10:00:00",
                         "02/30/2026 10:00:00",
                         "02/29/2025 10:00:00",
                         "03/01/2026 24:00:00",
                         "03/01/2026 10:60:00",
                         "03/01/2026 13:00:00 PM",
                         "03/01/2026 0:00:00 AM",
                         "03/01/26 10:00:00",
                         "03/01/2026 10:00:00 tomorrow",
                         "03/01/2026 10:00:5"};
  for (const char* text : texts) {
    platform::LocalTime back;
    EXPECT_FALSE(ParseDateTime(text, back)) << '"' << text << '"';
  }
  // What such a text counts as: a moment long past, so the stamina refills at once.
  EXPECT_LT(EarliestDateTime().seconds, At(1900, 1, 1, 0, 0, 0).seconds);
  EXPECT_EQ(FormatDateTime(EarliestDateTime()), "01/01/0001 00:00:00");
}

TEST(ProfileClock, CountdownShowsWholeHoursMinutesSeconds) {
  EXPECT_EQ(FormatCountdown(5LL * 3600 * 1000), "05:00:00");
  EXPECT_EQ(FormatCountdown(5LL * 3600 * 1000 - 1), "04:59:59");
  EXPECT_EQ(FormatCountdown(999), "00:00:00");
  EXPECT_EQ(FormatCountdown(-5000), "00:00:00");
  // A far moment keeps its hours instead of wrapping at a day.
  EXPECT_EQ(FormatCountdown((26LL * 3600 + 61) * 1000), "26:01:01");
}

}  // namespace
}  // namespace game
