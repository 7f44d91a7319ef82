#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class GameObject;
class KeyValueStore;
}  // namespace platform

namespace game {

class GameManager;
class Model_Cishu;
class View_Cishu;

// The daily bottle cap: refills the day's bottles on a new day, shows the floating bottle full or
// empty, and counts the bottles opened by watching which control the player presses.
class Controller_Cishu : public platform::Component {
 public:
  // The sprites of the empty and the full bottle, under sprites/.
  static constexpr const char* kEmptyBottleSprite = "pic_ping_kong";
  static constexpr const char* kFullBottleSprite = "pic_ping";
  // Names of the controls the cap watches: the floating bottle, the two collect buttons and the
  // start button.
  static constexpr const char* kOpenBottle = "savein";
  static constexpr const char* kCollect = "collectbutton";
  static constexpr const char* kCollectWithVideo = "getbutton";
  static constexpr const char* kStartDive = "gofish";

  Controller_Cishu();
  // The world tears its objects down without hooks when the game quits, so the model lets go of the
  // store here: a relaunched scene binds its own.
  ~Controller_Cishu() override;
  Controller_Cishu(const Controller_Cishu&) = delete;
  Controller_Cishu& operator=(const Controller_Cishu&) = delete;

  // The pictures, and the daily reset; runs when the scene loads, before the game manager starts.
  void OnCreate() override;
  // An empty bottle floats at once; with no bottle floating the remaining count shows.
  void OnStart() override;
  // Watches the control under a new touch.
  void OnFrame() override;

  // The bottle's display, refreshed every time the bottle shows.
  void OnPingziCheck();
  // Shows or hides the remaining-count tip, in money mode only, with today's count in it.
  void ShowDisableTip(bool value);
  // What a press on the control named `clickname` means to the cap.
  void SaveInOnClick(const std::string& clickname);
  // The scene object of the topmost control under the pointer, or null.
  [[nodiscard]] platform::GameObject* PointerTarget() const;

  platform::Ref<View_Cishu> view_Cishu;
  Model_Cishu* model_Cishu;
  platform::Ref<GameManager> gm;

 private:
  // A day has begun since the last bottle was opened.
  [[nodiscard]] bool CheckCurrentDay() const;
  [[nodiscard]] int Today() const;
  [[nodiscard]] bool ViewShown() const;

  platform::KeyValueStore* boundStore_ = nullptr;
};

}  // namespace game
