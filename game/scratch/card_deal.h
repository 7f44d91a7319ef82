#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/scratch/is_icon_showed.h"
#include "platform/services/random.h"

namespace game::scratch {

// The number of symbol groups ("scratcher/0" to "scratcher/26").
inline constexpr int kGroupCount = 27;
// The placement value of the cell that shows the card's prize instead of a symbol.
inline constexpr int kPrizeCell = -1;

// The symbol group of the next deal: any group but the previous deal's (-1 before the first deal).
// With a single group there is nothing else to draw, and that group comes back.
int DrawIconGroup(int lastGroup, int groupCount, platform::Random& random);

// The sprite a cell shows by its position after the shuffle: the big-prize symbol (sprite 0) at 0
// and 1, sprites 1 to 5 at positions 2 to 6, one of them again at 7, and the prize from 8 on.
int SymbolForPosition(int position, platform::Random& random);

// Shuffles the cells from the end (Fisher-Yates) and clears the reveal flags of each position as it
// is settled. The flags belong to positions, so they stay where they are.
template <typename Cell>
void ShuffleCells(std::vector<Cell>& cells, std::vector<IsIconShowed>& flags, platform::Random& random) {
  for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
    const int j = random.Range(0, i + 1);
    std::swap(cells[static_cast<size_t>(j)], cells[static_cast<size_t>(i)]);
    if (static_cast<size_t>(i) < flags.size()) {
      flags[static_cast<size_t>(i)].ResetBool();
    }
  }
}

// A prize amount as the board writes it: whole units with "," between groups of three digits
// ("1,000,000"); exactly 0 gives "0", but any other value that rounds to 0 gives an empty text.
std::string FormatNumberText(float value);

}  // namespace game::scratch
