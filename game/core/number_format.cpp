/*
 * Turns amounts into display text and reads whole numbers back from text. Both formatters work
 * from the float's own decimal digits, and the cents formatter hands NaN and infinities to the
 * general one. Nothing here keeps state, so calls are independent and can come in any order.
 */
#include "game/core/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

std::string FormatGeneral(float value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0 ? "Infinity" : "-Infinity";
  }
  // %G with a precision of 7 gives exactly the rule: 7 significant digits, trailing zeros dropped,
  // exponent form once the exponent reaches 7 (or falls below -4), two-digit exponent.
  std::array<char, 32> buf{};
  std::snprintf(buf.data(), buf.size(), "%.7G", static_cast<double>(value));
  return buf.data();
}

std::string FormatCents(float value) {
  if (!std::isfinite(value)) {
    return FormatGeneral(value);
  }
  // Round the float's shortest decimal text, not its binary value, so 0.125 shows as 0.13 and 0.45
  // (stored as 0.449999988) as 0.45.
  std::array<char, 64> buf{};
  // With no precision given, to_chars writes the shortest digits that read back as the same float.
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  if (ec != std::errc()) {
    std::snprintf(buf.data(), buf.size(), "%.2f", static_cast<double>(value));
    return buf.data();
  }
  std::string text(buf.data(), end);
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.erase(0, 1);
  }
  const size_t dot = text.find('.');
  std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  // The third decimal must be read before the resize cuts it off. For 0.125 it is '5', so "012"
  // becomes "013" and then "0.13".
  const bool roundUp = frac.size() > 2 && frac[2] >= '5';
  frac.resize(2, '0');
  std::string digits = whole + frac;
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    // The carry runs through trailing nines: 9.995 gives "999", then "000", and the inserted 1
    // makes "1000", shown as 10.00.
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
      digits[static_cast<size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<size_t>(i)];
    }
  }
  std::string result = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  // A small negative such as -0.004 rounds to zero and loses its sign.
  if (negative && result != "0.00") {
    result.insert(result.begin(), '-');
  }
  return result;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  // from_chars takes a minus but no plus, so one plus is dropped here; "+-5" must not then pass as
  // -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
      return std::nullopt;
    }
  }
  int32_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Stopping before the end rejects "12a", and a value outside 32 bits comes back as an error
  // code.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return v;
}

}  // namespace game
