// Dealing a card: prize texts, the one-frame wipe of the mask, the symbol group, the shuffle and
// the placement of the symbols.
#include <string>
#include <utility>

#include "game/core/number_format.h"
#include "game/scratch/card_deal.h"
#include "game/scratch/ggl_manager.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/services/sprite_library.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// Clears the input lock for the new card, then sets it again through ShowLock or ShowNoTicket if
// the stored lock is on or no ticket is left. The stored lock comes first; HideLock checks the
// tickets again once it is lifted.
void GGL_Manager::SetGGL(std::string defaultIcon, float rewardValue, std::string bigPrize, int bigPrizeValue) {
  if (!ready_) {
    return;
  }
  _isLock = false;
  if (world().Require<platform::KeyValueStore>().GetInt(ISLOCK, 0) == 1) {
    ShowLock();
  } else if (GetTicketNumber() <= 0) {
    ShowNoTicket();
  }
  world().StartRoutine(*this, ResetGGL(std::move(defaultIcon), rewardValue, std::move(bigPrize), bigPrizeValue));
}

// The strings are taken by value because the routine waits for the end of a frame, when the
// caller's own strings may be gone.
platform::Routine GGL_Manager::ResetGGL(std::string defaultIcon, float rewardValue, std::string bigPrize,
                                        int bigPrizeValue) {
  if (!bigPrize.empty() && _bigPrizeIcon) {
    _bigPrizeIcon->sprite = bigPrize;
  }
  if (defaultIcon.empty()) {
    world().log().Info("sprite is default");
  }
  const std::string& prizeSprite = defaultIcon.empty() ? DefaultReward : defaultIcon;
  if (_rewardIcon) {
    _rewardIcon->sprite = prizeSprite;
  }
  SetNumberText(_textBigPrize.get(), static_cast<float>(bigPrizeValue));
  // A cash prize of 0.1 rounds to 0 and leaves this text empty. AllIconShowed doesn't open the
  // reward panel for cash cards, and the prize cells write the amount with FormatGeneral instead.
  SetNumberText(_textReward.get(), rewardValue);

  // One frame of clearing wipes the strokes of the last card; from then on the mask keeps every
  // stroke painted.
  if (_maskCamera) {
    _maskCamera->SetClearMode(platform::CameraClear::SolidColor);
  }
  co_await platform::EndOfFrame();
  if (_maskCamera) {
    _maskCamera->SetClearMode(platform::CameraClear::Nothing);
  }

  // The old group goes before the new one loads. _lastIconGroup is passed in and then overwritten,
  // so the next deal avoids the group drawn here.
  ReleaseGroup();
  auto& random = world().Require<platform::Random>();
  _lastIconGroup = scratch::DrawIconGroup(_lastIconGroup, _groupCount, random);
  LoadGroup(_lastIconGroup);
  if (_tribleIcon && !_loadFromResources.empty()) {
    _tribleIcon->sprite = _loadFromResources[0];
  }

  // Only the order of the references in _Icons changes; the cells keep their places on the board.
  // The loop below hands out symbols in the new order, so with nine cells positions 0 to 7 get
  // symbols and position 8 the prize.
  scratch::ShuffleCells(_Icons, _isIconShowed, random);
  for (size_t i = 0; i < _Icons.size(); ++i) {
    const int symbol = scratch::SymbolForPosition(static_cast<int>(i), random);
    SetIcon(_Icons[i].get(), symbol, prizeSprite, rewardValue);
  }

  // The finger hint appears only when the card can be scratched, and not again until OnCreate or
  // OnDisable clears _isFingerShowed.
  if (!_isFingerShowed && GetTicketNumber() > 0 && !_isLock) {
    ShowFinger();
  }
}

void GGL_Manager::SetNumberText(platform::Text* text, float value) {
  if (text != nullptr) {
    text->SetText(scratch::FormatNumberText(value));
  }
}

// A cell shows either its own image, for a symbol, or its "DefaultReward" child, for the prize.
// Each branch switches the other off, because the shuffle can give a cell a different role on the
// next card.
void GGL_Manager::SetIcon(platform::Image* icon, int index, const std::string& defaultReward, float value) {
  if (icon == nullptr) {
    return;
  }
  platform::GameObject* prize = icon->gameObject().Child("DefaultReward");
  if (index != scratch::kPrizeCell) {
    icon->SetEnabled(true);
    if (prize != nullptr) {
      prize->SetActive(false);
    }
    if (index >= 0 && static_cast<size_t>(index) < _loadFromResources.size()) {
      icon->sprite = _loadFromResources[static_cast<size_t>(index)];
    }
    return;
  }
  icon->SetEnabled(false);
  if (prize == nullptr) {
    return;
  }
  if (auto* image = prize->GetComponent<platform::Image>()) {
    image->sprite = defaultReward.empty() ? DefaultReward : defaultReward;
  }
  if (auto* text = prize->GetComponentInChildren<platform::Text>(true)) {
    text->SetText(FormatGeneral(value));
  }
  // Switched on last, when the image and text already hold this card's prize.
  prize->SetActive(true);
}

void GGL_Manager::LoadGroup(int group) {
  if (auto* sprites = world().Service<platform::SpriteLibrary>()) {
    _loadFromResources = sprites->LoadAll("scratcher/" + std::to_string(group));
  }
}

void GGL_Manager::ReleaseGroup() {
  if (auto* sprites = world().Service<platform::SpriteLibrary>()) {
    // The list tells the library which sprites to let go, so it is emptied only afterwards.
    sprites->Release(_loadFromResources);
  }
  _loadFromResources.clear();
}

}  // namespace game
