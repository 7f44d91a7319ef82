#include "app/headless/script_tokens.h"

#include <cctype>

namespace app {

namespace {
bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Moves `i` past the JSON string that starts at `i`; false when it never closes.
bool SkipString(std::string_view line, size_t& i) {
  for (++i; i < line.size(); ++i) {
    if (line[i] == '\\') {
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
      while (i < line.size() && !IsSpace(line[i])) {
        ++i;
      }
    }
    words.emplace_back(line.substr(start, i - start));
  }
  return true;
}

bool ParseJsonWord(const std::string& word, platform::Value& out, std::string& error) {
  platform::Value v = platform::Value::parse(word, nullptr, false);
  if (v.is_discarded()) {
    error = "'" + word + "' is not a JSON value (texts go in double quotes)";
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
  return word;
}

}  // namespace app
