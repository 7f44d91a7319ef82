/*
 * Converts between calendar fields and a count of seconds since 1970, in pure integer arithmetic,
 * and builds the clocks and the ISO text form on that. Parsing, formatting and the system clock go
 * through the same pair of conversions, so a change to one direction must be matched in the other.
 * The manual clock's slow path also lives here, keeping its milliseconds within 0..999 on both
 * sides of 1970.
 */
#include "platform/services/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

int64_t DaysFromCivil(int year, int month, int day) {
  // Days since 1970-01-01; the algorithm counts years from March so leap days fall at the end.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so negative years are shifted first to round down: year -1
  // gives -400 / 400 = era -1, which keeps `yoe` in 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 306 for January.
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDateTime CivilFromSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rem = seconds % 86400;
  // Borrows a day for moments before 1970: -1 becomes day -1 with 86399 seconds, 23:59:59.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; on the era's last day, 146096, the final term
  // keeps the result at 399 instead of 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilDateTime c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
  c.hour = static_cast<int>(rem / 3600);
  c.minute = static_cast<int>(rem % 3600 / 60);
  c.second = static_cast<int>(rem % 60);
  return c;
}

int64_t SecondsFromCivil(const CivilDateTime& c) {
  return DaysFromCivil(c.year, c.month, c.day) * 86400 + int64_t{c.hour} * 3600 + int64_t{c.minute} * 60 + c.second;
}

bool ParseIsoLocal(const std::string& text, LocalTime& out) {
  CivilDateTime c;
  char tail = 0;
  // The seventh conversion catches trailing text: "...:00Z" yields 7 instead of 6 and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                  &tail) != 6) {
    return false;
  }
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 59 ||
      c.hour < 0 || c.minute < 0 || c.second < 0) {
    return false;
  }
  const int64_t s = SecondsFromCivil(c);
  if (CivilFromSeconds(s).day != c.day) {
    return false;  // 31 April and the like
  }
  out = {s, 0};
  return true;
}

std::string FormatIsoLocal(const LocalTime& t) {
  const CivilDateTime c = CivilFromSeconds(t.seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

std::string FormatIsoWithOffset(const LocalTime& t) {
  const int offsetMinutes = t.utcOffsetSeconds / 60;
  // The sign is printed separately, so -90 minutes comes out as "-01:30".
  const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return FormatIsoLocal(t) + buf;
}

LocalTime SystemClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
  const auto secs = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  CivilDateTime c{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  // The local fields are counted as if they were UTC, which makes `seconds` follow the local
  // calendar.
  return {SecondsFromCivil(c), static_cast<int>(ms % 1000), static_cast<int>(local.tm_gmtoff)};
}

void ManualClock::SetMillis(int64_t millis) {
  const int64_t rest = millis % 1000;
  seconds_ = millis / 1000 - (rest < 0 ? 1 : 0);
  millis_ = static_cast<int>(rest < 0 ? rest + 1000 : rest);
}

void ManualClock::AdvanceFar(double total) {
  const int64_t nowMillis = seconds_ * 1000 + millis_;
  const double whole = std::floor(total);
  // Past what 64-bit milliseconds hold (some 292 million years) the clock stops at the end rather
  // than wrap around; callers that take outside durations refuse them well before.
  constexpr double kEnd = 9.0e18;
  const double target = static_cast<double>(nowMillis) + whole;
  // Tested before the cast below, since converting an out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(target) || std::fabs(target) > kEnd) {
    SetMillis(target < 0 ? static_cast<int64_t>(-kEnd) : static_cast<int64_t>(kEnd));
    fraction_ = 0;
    return;
  }
  // `total` already includes the old fraction, so this replaces it; flooring keeps it in [0, 1)
  // for backward steps too: -0.25 gives -1 and 0.75.
  fraction_ = total - whole;
  SetMillis(nowMillis + static_cast<int64_t>(whole));
}

}  // namespace platform
