#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace sim {

// A control the player knows by what pressing it does (the operation its button runs, whatever the
// button's type is called, or the panel it closes) or by its object's name. Features still missing
// from the scene simply have no such control on screen.
struct ControlRole {
  std::vector<std::string_view> ops;    // "StartGame" matches a binding "GameManager.StartGame"
  std::vector<std::string_view> names;  // object names, for controls the game wires in code
  std::vector<std::string_view> hides;  // names of panels the button's bindings hide (a close button)
};

// What a player sees of the running game: the controls on screen, their labels, where to put the
// finger for them.
class Screen {
 public:
  explicit Screen(platform::World& world) : world_(world) {}

  // Looks at the screen afresh: the controls that are shown and pressable now, and not covered by
  // a panel, so that a finger on their middle reaches them.
  void Refresh();
  // The first control on screen taking `role`, or null.
  [[nodiscard]] platform::GameObject* Find(const ControlRole& role) const;
  // `control` when it is on screen and pressable now, else null.
  [[nodiscard]] platform::GameObject* Pressable(const platform::GameObject* control) const;
  // A number shown in a text under `control` named `child` ("Cost" on an upgrade button).
  [[nodiscard]] std::optional<double> NumberUnder(const platform::GameObject& control, std::string_view child) const;
  // The centre of an object's rectangle in screen pixels (origin bottom-left), as a finger hits it.
  [[nodiscard]] std::optional<platform::Vec2> FingerPoint(const platform::GameObject& object) const;
  // The rectangle of an object in screen pixels: lower left, upper right.
  [[nodiscard]] bool ScreenRect(const platform::GameObject& object, platform::Vec2& min, platform::Vec2& max) const;

 private:
  // Whether a press on the middle of `control` reaches it rather than something lying over it.
  [[nodiscard]] bool Reaches(const platform::GameObject& control) const;

  platform::World& world_;
  std::vector<platform::GameObject*> pressable_;
};

}  // namespace sim
