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

// Whether the label shows the balance's text; a label found showing it by comparison is
// remembered, so that the next frames need not compare again.
template <typename Formatted>
bool Shows(const platform::Ref<platform::Text>& label, Formatted& balance) {
  const platform::Text* text = label.get();
  if (text == nullptr || balance.shown.Unchanged(*text, label.handle())) {
    return true;
  }
  if (text->text() != balance.text) {
    return false;
  }
  balance.shown.Saw(*text, label.handle());
  return true;
}

template <typename Formatted>
void Write(const platform::Ref<platform::Text>& label, Formatted& balance) {
  if (platform::Text* text = label.get()) {
    text->SetText(balance.text);
    balance.shown.Saw(*text, label.handle());
  }
}

// The value's text, formatted anew only when the value differs bit for bit from the last one (so
// -0 and 0, which may print differently, are kept apart).
template <typename Format>
void Refresh(float value, Format format, auto& cache) {
  if (!cache.valid || std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(cache.value)) {
    cache.value = value;
    cache.valid = true;
    cache.text = format(value);
    cache.shown.Forget();
  }
}

}  // namespace

void TopMenuContoller::OnFrame() {
  // The one game manager of the scene, looked up again only when the one held is gone.
  const GameManager* manager = gm_.get();
  if (manager == nullptr) {
    GameManager* found = FindGameManager(world());
    if (found == nullptr) {
      return;
    }
    gm_ = platform::RefTo(*found);
    manager = found;
  }
  Refresh(manager->jinbi(), FormatGeneral, coins_);
  Refresh(manager->xianjin(), FormatCents, cash_);
  Refresh(manager->daibi(), FormatGeneral, tokens_);
  if (Shows(jinbtxt, coins_) && Shows(xjtxt, cash_) && Shows(dbtxt, tokens_)) {
    return;
  }
  Write(jinbtxt, coins_);
  Write(xjtxt, cash_);
  Write(dbtxt, tokens_);
}

}  // namespace game
