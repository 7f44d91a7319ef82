#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace game {

class GameManager;

// Which upgrade a button is for; `fish` marks the offline earnings as ready to collect.
enum class ButtonType { line = 0, hook = 1, fish = 2 };

// An upgrade button of the main screen. It shows whether the next level can be bought (the "new"
// mark, a live or greyed picture) and plays a small effect when pressed.
class LevelUpButton : public platform::Component {
 public:
  void OnFrame() override;

  // Brings the look up to date; run one frame after each frame call, so the mark follows the
  // balance with a frame of delay.
  void CheckNew();
  // The click effect: a spark flies from the button to `target`, with a sound.
  void Dianjitexiao();

  platform::Ref<platform::GameObject> newIcon;  // shown while the upgrade is ready
  platform::Ref<GameManager> gm;
  ButtonType bt = ButtonType::line;
  platform::Ref<platform::GameObject> texiao;  // the click effect
  platform::Ref<platform::GameObject> target;  // where the click effect flies to
  platform::Ref<platform::Button> btn;
  std::string keshengji;    // button picture when affordable
  std::string bukeshengji;  // button picture when not affordable
  std::string zheng;        // decoration when affordable
  std::string hui;          // decoration when not affordable
  std::string jbzheng;      // coin icon when affordable
  std::string jbhui;        // coin icon when not affordable
  platform::Ref<platform::Image> huiimg;
  platform::Ref<platform::Image> jbimg;

 private:
  [[nodiscard]] bool IsReady() const;
  void ShowLook(bool ready);
};

}  // namespace game
