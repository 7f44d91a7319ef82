#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Coins and tokens: the shortest decimal with at most 7 significant digits, exponent form from
// 10,000,000 on (12,345,678 shows as "1.234568E+07").
std::string FormatGeneral(float value);

// Cash: exactly two decimals, halves rounded away from zero ("0.00" format).
std::string FormatCents(float value);

// A 32-bit integer written in decimal, with surrounding white space allowed; nothing when the text
// is not one. Amounts read back from texts credit 0 when this fails.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace game
