/*
 * Turns the view's height into a metre label each frame, skipping the formatting while both the
 * metre and the text's version match the last write.
 */
#include "game/dive/depth_readout.h"

#include <charconv>
#include <string_view>

#include "game/core/game_manager.h"
#include "game/dive/dive_rules.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace game {

namespace {
// View units per metre: one screen of the sea is 10 m of line.
constexpr float kUnitsPerMetre = static_cast<float>(dive::kRowHeight) / 10.0F;
}  // namespace

int DepthReadout::Metres(float viewOffset) {
  const float below = viewOffset - static_cast<float>(dive::kRowHeight);
  // The negated test also sends NaN to 0; an offset of 2500 leaves 580, and 580 / 192 cuts to 3.
  if (!(below > 0)) {
    return 0;
  }
  // Above 0 the whole-number cut is the floor.
  return static_cast<int>(below / kUnitsPerMetre);
}

void DepthReadout::OnFrame() {
  platform::Text* label = text.get();
  const GameManager* manager = gm.get();
  const platform::GameObject* view = manager != nullptr ? manager->mainCam.get() : nullptr;
  if (label == nullptr || view == nullptr) {
    return;
  }
  const int metres = Metres(view->localPosition().y);
  if (metres == shownMetres_ && label->version() == shownVersion_) {
    return;
  }
  Show(*label, metres);
}

void DepthReadout::Show(platform::Text& label, int metres) {
  shownMetres_ = metres;
  char buffer[16];
  // Two bytes stay free for " m"; an int needs at most 11 of the other 14.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 2, metres);
  if (error != std::errc{}) {
    return;
  }
  end[0] = ' ';
  end[1] = 'm';
  label.SetText(std::string_view(buffer, static_cast<size_t>(end + 2 - buffer)));
  // Taken after SetText, so the next frame doesn't mistake this write for another's.
  shownVersion_ = label.version();
}

}  // namespace game
