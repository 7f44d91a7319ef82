#pragma once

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

}  // namespace app
