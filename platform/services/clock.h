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

// A clock that only moves when told to: by game time or by a jump. It keeps the moment split as
// Now() hands it out, since the game reads it every frame; a frame's step only carries into the
// seconds.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(LocalTime start) { SetMillis(start.seconds * 1000 + start.millis); }
  [[nodiscard]] LocalTime Now() const override { return {seconds_, millis_}; }
  void Set(LocalTime t) {
    SetMillis(t.seconds * 1000 + t.millis);
    fraction_ = 0;
  }
  void AdvanceSeconds(double seconds) {
    const double total = seconds * 1000.0 + fraction_;
    if (total >= 0.0 && total < 1000.0 && seconds_ > -kNearEndSeconds && seconds_ < kNearEndSeconds) {
      AdvanceWithinSecond(total);
    } else {
      AdvanceFar(total);
    }
  }

 private:
  // Far enough from the end of 64-bit milliseconds that a step of under a second never reaches it.
  static constexpr int64_t kNearEndSeconds = 8'000'000'000'000'000;

  void SetMillis(int64_t millis);
  // `total` milliseconds, 0 <= total < 1000: its floor is its truncation, and at most one second
  // carries.
  void AdvanceWithinSecond(double total) {
    const int whole = static_cast<int>(total);
    fraction_ = total - whole;
    millis_ += whole;
    if (millis_ >= 1000) {
      millis_ -= 1000;
      ++seconds_;
    }
  }
  void AdvanceFar(double total);

  int64_t seconds_ = 0;
  int millis_ = 0;       // 0..999, also before 1970
  double fraction_ = 0;  // sub-millisecond remainder, so 60 frames make exactly one second
};

}  // namespace platform
