#pragma once

#include <vector>

namespace game {

// The reveal flags of one cell position: whether the scratching finger has touched its horizontal
// and its vertical sensor during this card.
struct IsIconShowed {
  bool H = false;
  bool V = false;

  void ResetBool() {
    H = false;
    V = false;
  }
  [[nodiscard]] bool Both() const { return H && V; }
};

namespace scratch {

// The outcome of a sensor report on the flags of a card.
enum class Reveal {
  AlreadySet,   // the flag was set before: nothing happens
  CellFlag,     // a flag was newly set; the card is not finished yet
  CardFinished  // the flag was the last one missing on the card
};

// Sets the horizontal or vertical flag of position `index`. A position outside the flags counts as
// already set, so a sensor that sits outside the grid changes nothing.
Reveal MarkRevealed(std::vector<IsIconShowed>& flags, int index, bool isHorizontal);

}  // namespace scratch
}  // namespace game
