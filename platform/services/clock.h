#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A local wall-clock moment: seconds since 1970-01-01 00:00 on the local calendar (no time zone
// arithmetic is ever needed by the game) plus milliseconds.
struct LocalTime {
  int64_t seconds = 0;
  int millis = 0;
  // How far the local calendar ran ahead of UTC at that moment, for records read elsewhere; the
  // game's own arithmetic never uses it. A manual clock keeps 0: the driver's clock runs on UTC.
  int utcOffsetSeconds = 0;

  [[nodiscard]] double Exact() const { return static_cast<double>(seconds) + millis / 1000.0; }
};

struct CivilDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Calendar arithmetic on the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day);
CivilDateTime CivilFromSeconds(int64_t seconds);
int64_t SecondsFromCivil(const CivilDateTime& c);
// "2026-12-23T04:13:00" to a moment; false when the text is not of that form.
bool ParseIsoLocal(const std::string& text, LocalTime& out);
std::string FormatIsoLocal(const LocalTime& t);
// The same with the UTC offset after it, "2026-12-23T04:13:00+01:00", so a reader in another zone
// can place the moment.
std::string FormatIsoWithOffset(const LocalTime& t);

// The local date and time. The window reads the machine's clock; the driver's clock starts where the
// scenario sets it and advances with game time, so a scenario is repeatable.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual LocalTime Now() const = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] LocalTime Now() const override;
};

// A clock that only moves when told to: by game time or by a jump.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(LocalTime start) : nowMillis_(start.seconds * 1000 + start.millis) {}
  [[nodiscard]] LocalTime Now() const override {
    return {nowMillis_ / 1000 - (nowMillis_ % 1000 < 0 ? 1 : 0), static_cast<int>(((nowMillis_ % 1000) + 1000) % 1000)};
  }
  void Set(LocalTime t) {
    nowMillis_ = t.seconds * 1000 + t.millis;
    fraction_ = 0;
  }
  void AdvanceSeconds(double seconds);

 private:
  int64_t nowMillis_ = 0;
  double fraction_ = 0;  // sub-millisecond remainder, so 60 frames make exactly one second
};

}  // namespace platform
