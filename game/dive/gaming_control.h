#pragma once

#include <cstdint>

#include "game/core/store_watch.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;
class Yugou;

// The dive display: the catch so far against the number of hooks, "2/3".
class GamingControl : public platform::Component {
 public:
  void OnFrame() override;

  platform::Ref<platform::Text> text;
  platform::Ref<Yugou> yg;
  platform::Ref<GameManager> gm;

 private:
  // Whether the manager read the hooks last is still held and its store has seen no write since:
  // the number of hooks is then the one shown.
  [[nodiscard]] bool HooksUnchanged() const;
  // Kept out of OnFrame, so that the frames of a dive with nothing new run only its first tests.
  [[gnu::noinline]] void Show(platform::Text& label, const Yugou& hook);

  // What the text shows now, so an unchanged count is not formatted again every frame; the text's
  // version tells whether anything else has written to it since.
  int shownNumber_ = -1;
  int shownHooks_ = -1;
  uint64_t shownVersion_ = 0;
  // The manager that last gave the number of hooks, and its store as of then.
  const GameManager* hooksFrom_ = nullptr;
  platform::ObjectHandle hooksFromObject_;  // a new manager may reuse the old one's address
  StoreWatch hooksRead_;
};

}  // namespace game
