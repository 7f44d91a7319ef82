#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The price of a level whose cost field is negative or not a whole number: that level cannot be
// bought at all. (Counted as 0 it would be free, and a negative price would pay the buyer.)
inline constexpr int kUnaffordable = -1;

// Reads an upgrade cost file into `table` (level reached -> coins). Each line is "cost<TAB>level";
// further fields are ignored and a level that is not a whole number counts 0; a cost that is
// negative or not a whole number is kUnaffordable, with a line in `problems` ("line 3: ...").
// Reading stops at the first line without a tab (the empty piece after a final line feed included)
// and at the first level that is already in the table; what was read before stays.
void ParseCostTable(std::string_view text, std::map<int, int>& table, std::vector<std::string>* problems = nullptr);

// The cost of `level`, or null when the table has none or the level cannot be bought.
[[nodiscard]] const int* AffordableCost(const std::map<int, int>& table, int level);

// The price of `level` as an upgrade button shows it: the cost, "MAX" past the last level sold,
// "--" for a level that cannot be bought, and nothing while the table is still empty (its file has
// not been read yet).
[[nodiscard]] std::string CostLabel(const std::map<int, int>& table, int level);

}  // namespace game
