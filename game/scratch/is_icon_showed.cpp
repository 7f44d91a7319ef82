/*
 * Records sensor touches in a card's flags and tells the caller whether a touch was new and
 * whether it completed the card.
 */
#include "game/scratch/is_icon_showed.h"

#include <algorithm>
#include <cstddef>

namespace game::scratch {

Reveal MarkRevealed(std::vector<IsIconShowed>& flags, int index, bool isHorizontal) {
  if (index < 0 || static_cast<size_t>(index) >= flags.size()) {
    return Reveal::AlreadySet;
  }
  IsIconShowed& cell = flags[static_cast<size_t>(index)];
  bool& flag = isHorizontal ? cell.H : cell.V;
  if (flag) {
    return Reveal::AlreadySet;
  }
  flag = true;
  // With 9 cells, the 18th new flag gives CardFinished.
  const bool all = std::all_of(flags.begin(), flags.end(), [](const IsIconShowed& f) { return f.Both(); });
  return all ? Reveal::CardFinished : Reveal::CellFlag;
}

}  // namespace game::scratch
