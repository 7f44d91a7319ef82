/*
 * Converts between local clock times, counts since the start of 2020, and the texts that are saved
 * or shown. The counts start from one millisecond difference, which is divided down and then
 * clamped to an int. Parsing moves a cursor through the trimmed text, date first and then an
 * optional time, and checks ranges before converting to seconds. Countdown text is built backwards
 * in a local buffer and copied out.
 */
#include "game/core/profile_clock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>

namespace game {

namespace {

constexpr int64_t kMillisPerMinute = 60'000;
constexpr int64_t kMillisPerDay = 86'400'000;

int64_t Epoch2020Seconds() {
  // Worked out on the first call and kept for later ones.
  static const int64_t seconds = platform::DaysFromCivil(2020, 1, 1) * 86400;
  return seconds;
}

// A small cursor over the date-time text; every Read* advances only on success.
class TextCursor {
 public:
  // The cursor only views the text, so the characters must outlive it.
  explicit TextCursor(std::string_view text) : text_(text) {}

  [[nodiscard]] bool AtEnd() const { return pos_ == text_.size(); }

  // Reads between minDigits and maxDigits decimal digits.
  bool ReadNumber(int minDigits, int maxDigits, int& out) {
    size_t end = pos_;
    int value = 0;
    // The digit limit also keeps the sum small: the callers here ask for at most 4 digits, so the
    // int cannot overflow.
    while (end < text_.size() && end - pos_ < static_cast<size_t>(maxDigits) &&
           std::isdigit(static_cast<unsigned char>(text_[end])) != 0) {
      value = value * 10 + (text_[end] - '0');
      ++end;
    }
    if (end - pos_ < static_cast<size_t>(minDigits)) {
      return false;
    }
    // A longer run of digits than allowed is not a shorter number followed by more text.
    if (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end])) != 0) {
      return false;
    }
    pos_ = end;
    out = value;
    return true;
  }

  bool ReadChar(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Skips spaces; true when there was at least one.
  bool SkipSpaces() {
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] == ' ') {
      ++pos_;
    }
    return pos_ > start;
  }

  // Reads "AM" or "PM" in any letter case.
  bool ReadMeridiem(bool& pm) {
    if (pos_ + 2 > text_.size()) {
      return false;
    }
    // toupper needs a value in unsigned char range; a negative char would be undefined behaviour.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
    const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_ + 1])));
    if ((first != 'A' && first != 'P') || second != 'M') {
      return false;
    }
    pm = first == 'P';
    pos_ += 2;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

std::string_view Trim(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Reads the time part, hours and minutes with optional seconds and AM or PM. It writes into `c` as
// it goes, so a failed read can leave some fields changed. The caller sets the seconds beforehand,
// because they are untouched when the text has none.
bool ReadTime(TextCursor& cursor, platform::CivilDateTime& c) {
  if (!cursor.ReadNumber(1, 2, c.hour) || !cursor.ReadChar(':') || !cursor.ReadNumber(2, 2, c.minute)) {
    return false;
  }
  if (cursor.ReadChar(':') && !cursor.ReadNumber(2, 2, c.second)) {
    return false;
  }
  const bool hadSpace = cursor.SkipSpaces();
  bool pm = false;
  // The marker counts only after a space: "5:30PM" leaves the cursor before the P, and the end
  // check below rejects it.
  if (hadSpace && cursor.ReadMeridiem(pm)) {
    // Tested before the conversion, because 13 % 12 + 12 would turn "13:00 PM" into a valid hour.
    if (c.hour < 1 || c.hour > 12) {
      return false;
    }
    // 12 AM is midnight and 12 PM is noon.
    c.hour = c.hour % 12 + (pm ? 12 : 0);
  }
  // Being at the end rules out trailing text. No lower bounds are needed, since ReadNumber cannot
  // produce a negative.
  return cursor.AtEnd() && c.hour <= 23 && c.minute <= 59 && c.second <= 59;
}

}  // namespace

int64_t MillisSince2020(const platform::LocalTime& t) {
  return (t.seconds - Epoch2020Seconds()) * 1000 + t.millis;
}

int SavedCount(int64_t count) {
  // The clamp is done in 64 bits; narrowing first would lose the high bits before they could be
  // compared.
  return static_cast<int>(std::clamp<int64_t>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int MinutesSince2020(const platform::LocalTime& t) {
  // Integer division truncates toward zero, as the saved counts require.
  return SavedCount(MillisSince2020(t) / kMillisPerMinute);
}

int DaysSince2020(const platform::LocalTime& t) {
  return SavedCount(MillisSince2020(t) / kMillisPerDay);
}

std::string FormatDateTime(const platform::LocalTime& t) {
  const platform::CivilDateTime c = platform::CivilFromSeconds(t.seconds);
  std::array<char, 48> buf{};
  std::snprintf(buf.data(), buf.size(), "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                c.second);
  return buf.data();
}

bool ParseDateTime(std::string_view text, platform::LocalTime& out) {
  TextCursor cursor(Trim(text));
  platform::CivilDateTime c;
  // ReadTime is skipped for a date alone, so these zeros are what make it midnight.
  c.hour = 0;
  c.minute = 0;
  c.second = 0;
  if (!cursor.ReadNumber(1, 2, c.month) || !cursor.ReadChar('/') || !cursor.ReadNumber(1, 2, c.day) ||
      !cursor.ReadChar('/') || !cursor.ReadNumber(4, 4, c.year)) {
    return false;
  }
  if (!cursor.AtEnd()) {
    // At least one space must separate date and time, and once there is more text it must be a
    // complete time.
    if (!cursor.SkipSpaces() || !ReadTime(cursor, c)) {
      return false;
    }
  }
  if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31) {
    return false;
  }
  const int64_t seconds = platform::SecondsFromCivil(c);
  // Converting back shows whether the day exists: 04/31 comes back as 1 May, and day 1 differs
  // from 31.
  if (platform::CivilFromSeconds(seconds).day != c.day) {
    return false;  // 31 April, 29 February of a common year
  }
  // Written only after every check, so a failed parse leaves the caller's value alone.
  out = {seconds, 0};
  return true;
}

platform::LocalTime EarliestDateTime() {
  platform::CivilDateTime c;
  c.year = 1;
  return {platform::SecondsFromCivil(c), 0};
}

// For example, 3725 seconds gives "01:02:05", and a negative time counts as zero. No terminator is
// written, so the caller must use the returned length.
size_t WriteCountdown(int64_t seconds, std::span<char> out) {
  const int64_t total = seconds < 0 ? 0 : seconds;
  // Hours, then minutes and seconds, each at least two digits, written back to front.
  std::array<char, 32> text{};
  size_t start = text.size();
  auto put = [&](int64_t value, int minDigits) {
    int digits = 0;
    // The loop runs at least once and pads with zeros, so 0 becomes "00", while hours may grow
    // past two digits.
    do {
      text[--start] = static_cast<char>('0' + value % 10);
      value /= 10;
      ++digits;
    } while (value > 0 || digits < minDigits);
  };
  put(total % 60, 2);
  text[--start] = ':';
  put(total / 60 % 60, 2);
  text[--start] = ':';
  put(total / 3600, 2);
  // If `out` is too short, the leading characters are kept and the end is cut off.
  const size_t length = std::min(text.size() - start, out.size());
  std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(start), length, out.begin());
  return length;
}

std::string FormatCountdown(int64_t millis) {
  std::array<char, 32> buf{};
  // Part seconds are dropped, so 1999 ms shows as 00:00:01.
  const size_t length = WriteCountdown(millis < 0 ? 0 : millis / 1000, buf);
  return {buf.data(), length};
}

}  // namespace game
