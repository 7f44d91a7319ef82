#include "game/onboarding/top_menu_contoller.h"

#include <bit>
#include <cstdint>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace game {

namespace {

bool Shows(const platform::Ref<platform::Text>& text, const std::string& value) {
  return !text || text->text() == value;
}

void Write(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

// The value's text, formatted anew only when the value differs bit for bit from the last one (so
// -0 and 0, which may print differently, are kept apart).
template <typename Format>
const std::string& Refresh(float value, Format format, auto& cache) {
  if (!cache.valid || std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(cache.value)) {
    cache.value = value;
    cache.valid = true;
    cache.text = format(value);
  }
  return cache.text;
}

}  // namespace

void TopMenuContoller::OnFrame() {
  // The one game manager of the scene, looked up again only when the one held is gone.
  if (!gm_) {
    GameManager* found = FindGameManager(world());
    if (found == nullptr) {
      return;
    }
    gm_ = platform::RefTo(*found);
  }
  const std::string& coins = Refresh(gm_->jinbi(), FormatGeneral, coins_);
  const std::string& cash = Refresh(gm_->xianjin(), FormatCents, cash_);
  const std::string& tokens = Refresh(gm_->daibi(), FormatGeneral, tokens_);
  if (Shows(jinbtxt, coins) && Shows(xjtxt, cash) && Shows(dbtxt, tokens)) {
    return;
  }
  Write(jinbtxt, coins);
  Write(xjtxt, cash);
  Write(dbtxt, tokens);
}

}  // namespace game
