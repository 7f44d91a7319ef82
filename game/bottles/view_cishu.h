#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

class Controller_Cishu;
class Piaoliuping;

// The floating bottle's display as the daily cap drives it: its picture, its text, its button, the
// floating bottle itself, and the remaining-count tip on the main screen.
class View_Cishu : public platform::Component {
 public:
  // Every showing of the bottle refreshes it and hides the remaining-count tip.
  void OnEnable() override;

  platform::Ref<Controller_Cishu> controller_Cishu;
  platform::Ref<platform::Image> pingzi_img;
  platform::Ref<platform::Text> tips_text;
  platform::Ref<platform::GameObject> pingziDisableTip_obj;
  platform::Ref<platform::Text> remainCishu_text;
  platform::Ref<platform::Button> self_Btn;
  platform::Ref<Piaoliuping> plp;
};

}  // namespace game
