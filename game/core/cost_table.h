#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

// Reads an upgrade cost file into `table` (level reached -> coins). Each line is "cost<TAB>level";
// further fields are ignored and a field that is not a whole number counts 0. Reading stops at the
// first line without a tab (the empty piece after a final line feed included) and at the first level
// that is already in the table; what was read before stays.
void ParseCostTable(std::string_view text, std::map<int, int>& table);

// The price of `level` as an upgrade button shows it: the cost, "MAX" past the last level sold, and
// nothing while the table is still empty (its file has not been read yet).
[[nodiscard]] std::string CostLabel(const std::map<int, int>& table, int level);

}  // namespace game
