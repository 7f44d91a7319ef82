#include "game/money/zuobi.h"

#include "game/core/settings.h"
#include "game/money/deep_link.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"

namespace game {

namespace {

platform::Ref<platform::Button> ButtonOfChild(platform::GameObject& panel, const char* name) {
  platform::GameObject* child = panel.Child(name);
  platform::Button* button = child != nullptr ? child->GetComponent<platform::Button>() : nullptr;
  return button != nullptr ? platform::RefTo(*button) : platform::Ref<platform::Button>();
}

void ShowButton(const platform::Ref<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.get()) {
    b->gameObject().SetActive(shown);
  }
}

// A press of `button` calls `op` of this toggle.
void Wire(const platform::Ref<platform::Button>& button, platform::Component& toggle, const char* op) {
  if (platform::Button* b = button.get()) {
    platform::ButtonBinding binding;
    binding.target = toggle.gameObject().ref();
    binding.call = op;
    b->onClick.push_back(std::move(binding));
  }
}

}  // namespace

void Zuobi::OnStart() {
  biA = ButtonOfChild(gameObject(), "biA");
  biB = ButtonOfChild(gameObject(), "biB");
  const GameSettings* settings = world().Service<GameSettings>();
  if (settings != nullptr && !settings->hiddenToggle) {
    ShowButton(biA, false);
    ShowButton(biB, false);
    return;
  }
  Wire(biA, *this, "Zuobi.OnBiA");
  Wire(biB, *this, "Zuobi.OnBiB");
}

void Zuobi::OnBiA() {
  ShowButton(biA, false);
  ShowButton(biB, true);
  Count();
}

void Zuobi::OnBiB() {
  ShowButton(biA, true);
  ShowButton(biB, false);
  Count();
}

void Zuobi::Count() {
  ++clickTimes;
  if (clickTimes < kPressesToGrant) {
    return;
  }
  ShowButton(biA, false);
  ShowButton(biB, false);
  // Straight into the store, past the gated property of DeepLink.
  auto& store = world().Require<platform::KeyValueStore>();
  store.SetText(DeepLink::kMarkerKey, kMarker);
  store.SetInt(DeepLink::kFirstEntryKey, 1);
}

}  // namespace game
