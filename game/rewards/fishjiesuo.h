#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace game {

class GameManager;

// The offline earnings screen: while it is open it shows the player's current fish as a still
// model and the coins the minutes away have earned, and pays them out, plainly (an interstitial
// may follow) or doubled after a rewarded video. Paying clears the offline minutes.
class Fishjiesuo : public platform::Component {
 public:
  // Opening: a fresh model of the current fish level, and the plain earnings shown.
  void OnEnable() override;
  // Closing, by any means: the model goes.
  void OnDisable() override;

  // Collect: pays at once and asks for an interstitial on the way out.
  void UpFishLV();
  // The collect's interstitial has closed.
  void upflv();
  // Collect double: asks for a rewarded video; nothing else until its reward arrives.
  void UpFishLVx2();
  // The video's reward: pays twice the earnings.
  void upflv2();

  platform::Ref<GameManager> gm;
  platform::Ref<platform::Text> earnText;
  platform::Ref<platform::GameObject> obj;  // the model fish while the screen is open

 private:
  // Closes the screen, credits `coins` and clears the minutes.
  void PayOut(float coins);
};

}  // namespace game
