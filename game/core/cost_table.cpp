/*
 * Reads upgrade prices from tab-separated text and answers what a level costs or how its price is
 * shown. Levels that cannot be bought stay in the table with a negative price, which lets
 * CostLabel tell them from levels past the end, while AffordableCost returns null for both.
 */
#include "game/core/cost_table.h"

#include "game/core/number_format.h"

namespace game {

void ParseCostTable(std::string_view text, std::map<int, int>& table, std::vector<std::string>* problems) {
  size_t start = 0;
  int lineNumber = 0;
  while (start <= text.size()) {
    ++lineNumber;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view piece = text.substr(start, end - start);
    const size_t tab = piece.find('\t');
    if (tab == std::string_view::npos) {
      return;
    }
    const std::string_view costField = piece.substr(0, tab);
    std::string_view levelField = piece.substr(tab + 1);
    const size_t nextTab = levelField.find('\t');
    if (nextTab != std::string_view::npos) {
      levelField = levelField.substr(0, nextTab);
    }
    const std::optional<int> parsed = ParseInt32(costField);
    int cost = parsed.value_or(kUnaffordable);
    if (!parsed || cost < 0) {
      cost = kUnaffordable;
      if (problems != nullptr) {
        problems->push_back("line " + std::to_string(lineNumber) + ": the price '" +
                            std::string(costField.substr(0, 20)) +
                            (parsed ? "' is negative" : "' is not a whole number") + "; that level cannot be bought");
      }
    }
    // A level that does not parse becomes 0, so a second such line counts as a duplicate and ends
    // the reading.
    const int level = ParseInt32(levelField).value_or(0);
    if (!table.emplace(level, cost).second) {
      return;
    }
    // Without a final line feed this is size + 1 and ends the loop; with one it equals the size,
    // and the empty last piece has no tab.
    start = end + 1;
  }
}

const int* AffordableCost(const std::map<int, int>& table, int level) {
  const auto it = table.find(level);
  return it == table.end() || it->second < 0 ? nullptr : &it->second;
}

std::string CostLabel(const std::map<int, int>& table, int level) {
  if (auto it = table.find(level); it != table.end()) {
    return it->second < 0 ? std::string("--") : std::to_string(it->second);
  }
  return table.empty() ? std::string() : std::string("MAX");
}

}  // namespace game
