// The upgrade cost files: any text reads into a table, and every label of it can be shown.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "game/core/cost_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::map<int, int> table;
  game::ParseCostTable(text, table);
  for (const auto& [level, cost] : table) {
    (void)game::CostLabel(table, level);
    (void)game::CostLabel(table, level + 1);
  }
  (void)game::CostLabel(table, 0);
  return 0;
}
