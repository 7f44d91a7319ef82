#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace app {

// Splits one scenario line into words. A JSON string ("a b"), list ([1, "x"]) or object stays one
// word. `#` starts a comment at the start of a line or as a word of its own ("frames 5  # settle"),
// so `#Type` paths are words. False with `error` when a string or list is left open.
bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);

// A word read as a JSON value: numbers, true/false, null, "strings", lists.
bool ParseJsonWord(const std::string& word, platform::Value& out, std::string& error);

// A word that may be written bare or as a JSON string: paths, keys, dates.
std::string Unquote(const std::string& word);

// The driver's local clock stays within four-digit years, as `clock set` writes them:
// 0001-01-01T00:00:00 to 9999-12-31T23:59:59, in seconds since 1970-01-01.
inline constexpr int64_t kClockFirstSecond = -62135596800;
inline constexpr int64_t kClockLastSecond = 253402300799;

// "90s", "150m", "5h", "2d" (a plain number is seconds), for `clock advance`. Refused with `error`
// when it is not of that form or longer than the clock's whole range.
bool ParseDuration(const std::string& word, double& seconds, std::string& error);

// A count of game seconds, for `seconds`: a JSON number, not negative, no longer than the clock's
// whole range.
bool ParseGameSeconds(const std::string& word, double& seconds, std::string& error);

// The seed a script asks for in its opening comments, as a recording writes it: a line "# seed N"
// among the comment and blank lines before the first command. Nothing when there is none; a
// seed given on the command line wins over it.
std::optional<uint64_t> ScriptSeed(std::istream& script);

// Whether the clock at `now` can move on by `seconds` and stay within its range.
[[nodiscard]] bool ClockCanAdvance(int64_t nowSeconds, double seconds);

}  // namespace app
