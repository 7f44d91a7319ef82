/*
 * Keeps outside text within bounds: one loop, without recursion, finds where brackets nest past a
 * limit, and two helpers word the message and shorten quoted text.
 */
#include "platform/core/json_limits.h"

namespace platform {

std::string JsonTooDeep(std::string_view text, int limit) {
  int depth = 0;
  size_t line = 1;
  size_t lineStart = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closer at depth 0 is ignored, as a negative depth would let later nesting pass the
      // limit unnoticed.
      --depth;
    }
  }
  return {};
}

std::string JsonTooDeepMessage(const std::string& place, int limit) {
  return "lists and objects nest deeper than " + std::to_string(limit) + " levels at " + place;
}

std::string ShortQuote(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return std::string(text);
  }
  // The text is longer than maxBytes, so text[cut] exists. Cutting "aéb" at 2 lands on the second
  // byte of é, backs up to 1 and gives "a...".
  size_t cut = maxBytes;
  // Back up over continuation bytes (10xxxxxx) so the cut falls between characters.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
    --cut;
  }
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace platform
