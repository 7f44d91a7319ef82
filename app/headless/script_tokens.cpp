/*
 * Turns script text into words and words into typed values. SplitScriptLine only finds where each
 * word ends and keeps quotes and brackets, so ParseJsonWord or Unquote can interpret the word
 * later. The duration and game-seconds parsers limit their results to the span of the clock, and
 * ClockCanAdvance then checks a step against the current time. ScriptSeed reads the comments at
 * the head of a script and rewinds the stream for the real run.
 */
#include "app/headless/script_tokens.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/json_limits.h"

namespace app {

namespace {
bool IsSpace(char c) {
  // The cast matters because `isspace` is undefined for negative values, which a plain `char` can
  // hold for non-ASCII bytes.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Moves `i` past the JSON string that starts at `i`; false when it never closes.
bool SkipString(std::string_view line, size_t& i) {
  for (++i; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // Skips the escaped character, so `\"` does not end the string. A backslash at the very end
      // pushes `i` past the line, which counts as unclosed.
      ++i;
    } else if (line[i] == '"') {
      ++i;
      return true;
    }
  }
  return false;
}

// Moves `i` past the JSON list or object that starts at `i`; false when it never closes.
bool SkipNested(std::string_view line, size_t& i) {
  int depth = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Strings are skipped whole so that brackets inside them don't count: in `["]"]` only the last
    // bracket brings the depth back to 0.
    if (c == '"') {
      if (!SkipString(line, i)) {
        return false;
      }
      continue;
    }
    if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
      if (depth == 0) {
        ++i;
        return true;
      }
    }
    ++i;
  }
  return false;
}
}  // namespace

bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (IsSpace(line[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    const char c = line[i];
    // A `#` starts a comment as the first word of a line or when it stands alone. In `press
    // #GGL_Manager/BG` it does neither, so the path stays a word.
    if (c == '#' && (words.empty() || i + 1 == line.size() || IsSpace(line[i + 1]))) {
      break;
    }
    if (c == '"') {
      if (!SkipString(line, i)) {
        error = "a text in quotes is not closed";
        return false;
      }
    } else if (c == '[' || c == '{') {
      if (!SkipNested(line, i)) {
        error = "a list is not closed";
        return false;
      }
    } else {
      // A bare word runs to the next space, and quotes or brackets inside it have no special
      // meaning.
      while (i < line.size() && !IsSpace(line[i])) {
        ++i;
      }
    }
    words.emplace_back(line.substr(start, i - start));
  }
  return true;
}

bool ParseJsonWord(const std::string& word, platform::Value& out, std::string& error) {
  // Nesting depth is checked on the raw text, before the parser gets to work on it.
  if (const std::string place = platform::JsonTooDeep(word); !place.empty()) {
    error = "'" + platform::ShortQuote(word) + "': " + platform::JsonTooDeepMessage(place);
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw.
  platform::Value v = platform::Value::parse(word, nullptr, false);
  if (v.is_discarded()) {
    error = "'" + platform::ShortQuote(word) + "' is not a JSON value (texts go in double quotes)";
    return false;
  }
  out = std::move(v);
  return true;
}

std::string Unquote(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"') {
    platform::Value v = platform::Value::parse(word, nullptr, false);
    if (v.is_string()) {
      return v.get<std::string>();
    }
  }
  // Bare words, and words that start with a quote but don't parse as a JSON string, are returned
  // unchanged.
  return word;
}

namespace {
constexpr double kClockSpanSeconds = static_cast<double>(kClockLastSecond - kClockFirstSecond);
}  // namespace

bool ParseDuration(const std::string& word, double& seconds, std::string& error) {
  // The usage text is set in advance for the early returns below, replaced when the value is out
  // of range and cleared on success.
  error = "takes a duration like 90s, 150m, 5h or 2d";
  // `strtod` would skip leading spaces, so they are refused here.
  if (word.empty() || IsSpace(word.front())) {
    return false;
  }
  char* end = nullptr;
  const double amount = std::strtod(word.c_str(), &end);
  // The unit is whatever follows the number: "150m" gives 150 * 60 = 9000 seconds. Only one unit
  // is accepted, as "1h30m" leaves "h30m", which matches none.
  const std::string_view unit(end);
  if (end == word.c_str()) {
    return false;
  }
  double scale = 0;
  if (unit.empty() || unit == "s") {
    scale = 1;
  } else if (unit == "m") {
    scale = 60;
  } else if (unit == "h") {
    scale = 3600;
  } else if (unit == "d") {
    scale = 86400;
  } else {
    return false;
  }
  const double total = amount * scale;
  // `strtod` also reads "inf" and "nan", and a huge amount can overflow when scaled; the finite
  // test catches these. Negative durations pass if their size fits the span.
  if (!std::isfinite(total) || std::fabs(total) > kClockSpanSeconds) {
    error = "'" + platform::ShortQuote(word) + "' is out of range: the clock runs from year 1 to 9999";
    return false;
  }
  seconds = total;
  error.clear();
  return true;
}

bool ParseGameSeconds(const std::string& word, double& seconds, std::string& error) {
  platform::Value v;
  if (!ParseJsonWord(word, v, error) || !v.is_number() || v.get<double>() < 0) {
    // Replaces any JSON message from ParseJsonWord, so a malformed word and a negative number get
    // the same text.
    error = "takes a number of game seconds";
    return false;
  }
  const double s = v.get<double>();
  if (!std::isfinite(s) || s > kClockSpanSeconds) {
    error = "'" + platform::ShortQuote(word) + "' is out of range: the clock runs from year 1 to 9999";
    return false;
  }
  seconds = s;
  return true;
}

bool ClockCanAdvance(int64_t nowSeconds, double seconds) {
  const double target = static_cast<double>(nowSeconds) + seconds;
  // The extra second lets the clock run through the fractions of its last whole second.
  return target >= static_cast<double>(kClockFirstSecond) && target <= static_cast<double>(kClockLastSecond) + 1.0;
}

std::optional<uint64_t> ScriptSeed(std::istream& script) {
  std::optional<uint64_t> seed;
  std::string line;
  while (std::getline(script, line)) {
    std::string_view rest(line);
    while (!rest.empty() && IsSpace(rest.back())) {
      rest.remove_suffix(1);
    }
    while (!rest.empty() && IsSpace(rest.front())) {
      rest.remove_prefix(1);
    }
    if (rest.empty()) {
      continue;
    }
    // The first line that is neither blank nor a comment ends the search, so a seed comment
    // further down has no effect.
    if (rest.front() != '#') {
      break;
    }
    rest.remove_prefix(1);
    while (!rest.empty() && IsSpace(rest.front())) {
      rest.remove_prefix(1);
    }
    constexpr std::string_view kWord = "seed";
    // A space must follow the word, so "# seedling 5" is not taken for a seed.
    if (!rest.starts_with(kWord) || rest.size() == kWord.size() || !IsSpace(rest[kWord.size()])) {
      continue;
    }
    rest.remove_prefix(kWord.size());
    while (!rest.empty() && IsSpace(rest.front())) {
      rest.remove_prefix(1);
    }
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The number must fill the rest of the line: "12x" or an overflowing value is ignored. If
    // several lines are valid, the last one wins.
    if (ec == std::errc() && end == rest.data() + rest.size()) {
      seed = value;
    }
  }
  // The script is read again from its start.
  script.clear();
  script.seekg(0);
  return seed;
}

}  // namespace app
