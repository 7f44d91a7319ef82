#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/clock.h"

namespace game {

// The game counts saved times from 1 January 2020 00:00 on the local clock: the last quit in minutes,
// day numbers for the daily resets, whole seconds for the advert cool-down. Every count is truncated
// toward zero, so it is negative before 2020 and a moment just before 2020 counts 0.
// The counts are saved as 32-bit ints: one that does not fit (thousands of years away) stops at the
// end of the int's range instead of wrapping round to the other sign.
[[nodiscard]] int64_t MillisSince2020(const platform::LocalTime& t);
[[nodiscard]] int MinutesSince2020(const platform::LocalTime& t);
[[nodiscard]] int DaysSince2020(const platform::LocalTime& t);

// A count worked out in 64 bits, as a saved 32-bit count: clamped to the int's range.
[[nodiscard]] int SavedCount(int64_t count);

// The stamina refill moment is saved as text, "MM/dd/yyyy HH:mm:ss" (seconds kept, milliseconds
// dropped).
[[nodiscard]] std::string FormatDateTime(const platform::LocalTime& t);

// Reads a date-time text back leniently: one- or two-digit month, day and hour, seconds optional,
// an optional " AM"/" PM" (12-hour clock), a date alone meaning midnight, white space around it.
// False when the text is none of these or names a day that does not exist.
[[nodiscard]] bool ParseDateTime(std::string_view text, platform::LocalTime& out);

// 1 January of year 1, 00:00:00: what a refill moment that does not parse counts as, so the stamina
// refills at once instead of never.
[[nodiscard]] platform::LocalTime EarliestDateTime();

// A remaining time as hh:mm:ss, each part at least two digits. Hours are the whole hours left, not
// wrapped at a day, so a far moment (a clock set back) does not pretend to be near.
[[nodiscard]] std::string FormatCountdown(int64_t millis);
// The same for whole seconds, written into `out` without allocating; returns the length written.
size_t WriteCountdown(int64_t seconds, std::span<char> out);

}  // namespace game
