// The driver's reading of a scenario: every line split into words, every word read as a JSON value
// and as a bare word, a duration and a count of seconds, the way the commands take their arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/script_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  std::string error;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!app::SplitScriptLine(line, words, error)) {
      continue;
    }
    for (const std::string& word : words) {
      platform::Value value;
      (void)app::ParseJsonWord(word, value, error);
      (void)app::Unquote(word);
      double seconds = 0;
      (void)app::ParseDuration(word, seconds, error);
      (void)app::ParseGameSeconds(word, seconds, error);
    }
  }
  return 0;
}
