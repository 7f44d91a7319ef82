#pragma once

#include <string>
#include <string_view>

namespace platform {

// How deep lists and objects may nest in any JSON the game reads: scenes, templates, settings and
// the driver's arguments. Our own files stay under ten; the limit keeps a hostile file from running
// the recursive walks over a parsed value (copies, dumps) off the end of the stack.
inline constexpr int kMaxJsonDepth = 64;

// Where `text` first opens a list or object deeper than `limit`, as "line 3, column 70"; empty when
// it never does. Brackets inside strings do not count. Text that is not JSON at all is left for the
// parser to reject.
[[nodiscard]] std::string JsonTooDeep(std::string_view text, int limit = kMaxJsonDepth);

// The message every reader gives for JsonTooDeep's place.
[[nodiscard]] std::string JsonTooDeepMessage(const std::string& place, int limit = kMaxJsonDepth);

// Outside text quoted in a message, cut to its first `maxBytes` bytes (never inside a UTF-8
// character) with "..." after it, so a huge value cannot swamp the message.
[[nodiscard]] std::string ShortQuote(std::string_view text, size_t maxBytes = 40);

}  // namespace platform
