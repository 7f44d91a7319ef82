/*
 * Turns a displayed amount into a number by stripping decoration and then demanding that the whole
 * remainder parse.
 */
#include "game/rewards/cash_reward_rules.h"

#include <charconv>
#include <cmath>
#include <string>

namespace game::rewards {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

float ReadCashAmount(std::string_view text) {
  std::string number;
  number.reserve(text.size());
  // Drops "$" wherever it stands, so "$ 12.5 " becomes " 12.5 " and, once trimmed, 12.5.
  for (char c : text) {
    if (c != '$') {
      number += c;
    }
  }
  std::string_view rest(number);
  while (!rest.empty() && IsSpace(rest.front())) {
    rest.remove_prefix(1);
  }
  while (!rest.empty() && IsSpace(rest.back())) {
    rest.remove_suffix(1);
  }
  // std::from_chars does not accept a leading plus sign.
  if (!rest.empty() && rest.front() == '+') {
    rest.remove_prefix(1);
  }
  float amount = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
  // Parsing must reach the end: "1,234" stops at the comma and gives 0, not 1.
  if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || !std::isfinite(amount)) {
    return 0;
  }
  return amount;
}

}  // namespace game::rewards
