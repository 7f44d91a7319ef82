#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace game {

class GameManager;

// The picture at the head of the settlement panel: the most valuable fish of the dive, fitted into
// the picture's box; when no fish came up, a picture that says so and its caption.
class CatchTrophy : public platform::Component {
 public:
  void OnCreate() override;
  void OnEnable() override;

  platform::Ref<GameManager> gm;
  platform::Ref<platform::Image> picture;
  std::string emptySprite;                           // shown when the dive brought up no fish
  platform::Ref<platform::GameObject> emptyCaption;  // shown with it

 private:
  // Shows `sprite` at `size` scaled to fit the box the scene gave the picture.
  void Show(const std::string& sprite, platform::Vec2 size) const;

  std::string sceneSprite_;  // the picture the scene gave, for a fish without one
  platform::Vec2 box_{100, 100};
  bool boxRead_ = false;
};

}  // namespace game
