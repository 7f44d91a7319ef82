#include "game/core/cost_table.h"

#include "game/core/number_format.h"

namespace game {

void ParseCostTable(std::string_view text, std::map<int, int>& table) {
  size_t start = 0;
  while (start <= text.size()) {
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
    const int cost = ParseInt32(costField).value_or(0);
    const int level = ParseInt32(levelField).value_or(0);
    if (!table.emplace(level, cost).second) {
      return;
    }
    start = end + 1;
  }
}

std::string CostLabel(const std::map<int, int>& table, int level) {
  if (auto it = table.find(level); it != table.end()) {
    return std::to_string(it->second);
  }
  return table.empty() ? std::string() : std::string("MAX");
}

}  // namespace game
