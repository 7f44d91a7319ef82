#include "game/onboarding/top_menu_contoller.h"

#include <bit>
#include <cstdint>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// Whether `text`, the label, shows the balance's text, by comparison; a label found showing it is
// remembered, so that the next frames need not compare again.
template <typename Formatted>
bool ComparedShows(const platform::Ref<platform::Text>& label, const platform::Text& text, Formatted& balance) {
  if (text.text() != balance.text) {
    return false;
  }
  balance.shown.Saw(text, label.handle());
  return true;
}

// Whether the label is gone, or is the one remembered showing the balance's text and has kept its
// version: in a frame with nothing new, all three labels are. Inline: the bar asks it every frame.
template <typename Formatted>
[[gnu::always_inline]] inline bool Remembered(const platform::Ref<platform::Text>& label, const Formatted& balance) {
  const platform::Text* text = label.get();
  return text == nullptr || balance.shown.Unchanged(*text, label.handle());
}

// Whether the label shows the balance's text, remembered or by comparison.
template <typename Formatted>
bool Shows(const platform::Ref<platform::Text>& label, Formatted& balance) {
  const platform::Text* text = label.get();
  return text == nullptr || balance.shown.Unchanged(*text, label.handle()) || ComparedShows(label, *text, balance);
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
  // Most frames nothing changed since the bar was last brought up to date: the manager is held, the
  // store has seen no write, and each label is gone or still shows its text. In a frame in which no
  // text changed anywhere, the labels the bar holds are as last seen, and that needs no label asked.
  if (gm_.get() != nullptr && balancesRead_.Unchanged(world().Require<platform::KeyValueStore>())) {
    if (LabelsAsLastSeen()) {
      return;
    }
    if (Remembered(jinbtxt, coins_) && Remembered(xjtxt, cash_) && Remembered(dbtxt, tokens_)) {
      SawLabels();
      return;
    }
  }
  BringUpToDate();
}

bool TopMenuContoller::LabelsAsLastSeen() const {
  return labelsSeen_.textChanges == platform::Text::ChangesAnywhere() && jinbtxt.handle() == labelsSeen_.coins &&
         xjtxt.handle() == labelsSeen_.cash && dbtxt.handle() == labelsSeen_.tokens;
}

void TopMenuContoller::SawLabels() {
  labelsSeen_ = {jinbtxt.handle(), xjtxt.handle(), dbtxt.handle(), platform::Text::ChangesAnywhere()};
}

void TopMenuContoller::BringUpToDate() {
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
  // The balances are what they were while the store has seen no write.
  const auto& store = world().Require<platform::KeyValueStore>();
  if (!balancesRead_.Unchanged(store)) {
    Refresh(manager->jinbi(), FormatGeneral, coins_);
    Refresh(manager->xianjin(), FormatCents, cash_);
    Refresh(manager->daibi(), FormatGeneral, tokens_);
    balancesRead_.Saw(store);
  }
  if (!(Shows(jinbtxt, coins_) && Shows(xjtxt, cash_) && Shows(dbtxt, tokens_))) {
    Write(jinbtxt, coins_);
    Write(xjtxt, cash_);
    Write(dbtxt, tokens_);
  }
  SawLabels();
}

}  // namespace game
