#include "game/dive/gaming_control.h"

#include <charconv>
#include <string_view>

#include "game/core/game_manager.h"
#include "game/dive/yugou.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"

namespace game {

void GamingControl::OnFrame() {
  platform::Text* label = text.get();
  const Yugou* hook = yg.get();
  if (label == nullptr || hook == nullptr) {
    return;
  }
  // Most frames of a dive the catch is the same, nothing wrote the text and the hooks did not change.
  if (hook->number == shownNumber_ && label->version() == shownVersion_ && HooksUnchanged()) {
    return;
  }
  Show(*label, *hook);
}

inline bool GamingControl::HooksUnchanged() const {
  const GameManager* manager = gm.get();
  // Every reading of the hooks leaves them in shownHooks_: written, or found equal to it.
  return manager != nullptr && manager == hooksFrom_ && gm.handle() == hooksFromObject_ &&
         hooksRead_.Unchanged(manager->world().Require<platform::KeyValueStore>());
}

void GamingControl::Show(platform::Text& label, const Yugou& hook) {
  const GameManager* manager = gm.get();
  if (manager == nullptr) {
    return;
  }
  const int hooks = manager->HookNumber();
  hooksFrom_ = manager;
  hooksFromObject_ = gm.handle();
  hooksRead_.Saw(manager->world().Require<platform::KeyValueStore>());
  if (hook.number == shownNumber_ && hooks == shownHooks_ && label.version() == shownVersion_) {
    return;
  }
  shownNumber_ = hook.number;
  shownHooks_ = hooks;
  // An int takes at most 11 characters ("-2147483648"), so neither to_chars can run out of room.
  constexpr int kIntChars = 11;
  char buffer[2 * kIntChars + 1];
  char* end = std::to_chars(buffer, buffer + kIntChars, shownNumber_).ptr;
  *end++ = '/';
  end = std::to_chars(end, end + kIntChars, shownHooks_).ptr;
  label.SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
  shownVersion_ = label.version();
}

}  // namespace game
