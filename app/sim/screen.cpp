/*
 * Works out which buttons a finger could really press and finds them by role. Refresh casts a ray
 * at the middle of each live button and keeps those that would take the press; Find and Pressable
 * answer from that list, so they are only as fresh as the last Refresh. Labels and rectangles are
 * read from the scene at the time of the call.
 */
#include "app/sim/screen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sim {

namespace {

// Only the part after the last dot is compared, so the type's name does not matter; a call without
// a dot is compared whole.
bool RunsOp(const platform::Button& button, std::string_view op) {
  return std::any_of(button.onClick.begin(), button.onClick.end(), [op](const platform::ButtonBinding& b) {
    const size_t dot = b.call.rfind('.');
    return std::string_view(b.call).substr(dot == std::string::npos ? 0 : dot + 1) == op;
  });
}

bool Hides(const platform::Button& button, std::string_view panel) {
  return std::any_of(button.onClick.begin(), button.onClick.end(), [panel](const platform::ButtonBinding& b) {
    const platform::GameObject* target = b.target.get();
    return b.setActive == false && target != nullptr && target->name() == panel;
  });
}

// The object that takes a press landing on `hit`: the nearest one, from there upwards, with a
// live component that handles presses.
const platform::GameObject* PressTaker(const platform::GameObject* hit) {
  for (const platform::GameObject* o = hit; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->type().handlesPress && c->IsLive()) {
        return o;
      }
    }
  }
  return nullptr;
}

}  // namespace

void Screen::Refresh() {
  // The list holds plain pointers that keep nothing alive, so it must be rebuilt after the scene
  // changes and before it is used again.
  pressable_.clear();
  std::vector<platform::Button*> buttons;
  world_.FindAll(buttons);
  for (platform::Button* b : buttons) {
    if (b->interactable && b->IsLive() && Reaches(b->gameObject())) {
      pressable_.push_back(&b->gameObject());
    }
  }
}

bool Screen::Reaches(const platform::GameObject& control) const {
  const std::optional<platform::Vec2> at = FingerPoint(control);
  const auto* pointer = world_.Service<platform::PointerInput>();
  if (!at || pointer == nullptr) {
    return false;
  }
  // A hit on a label inside the button climbs to the button and counts; a hit on a panel lying
  // over it ends at another object, or at none, and does not.
  return PressTaker(pointer->RaycastTopmost(world_.ScreenToCanvas(at->x, at->y))) == &control;
}

platform::GameObject* Screen::Pressable(const platform::GameObject* control) const {
  const auto it = std::find(pressable_.begin(), pressable_.end(), control);
  return control != nullptr && it != pressable_.end() ? *it : nullptr;
}

// List order outranks the kind of match: an earlier control that fits by name wins over a later
// one that fits by operation.
platform::GameObject* Screen::Find(const ControlRole& role) const {
  for (platform::GameObject* o : pressable_) {
    const auto* button = o->GetComponent<platform::Button>();
    for (std::string_view op : role.ops) {
      if (button != nullptr && RunsOp(*button, op)) {
        return o;
      }
    }
    for (std::string_view name : role.names) {
      if (o->name() == name) {
        return o;
      }
    }
    for (std::string_view panel : role.hides) {
      if (button != nullptr && Hides(*button, panel)) {
        return o;
      }
    }
  }
  return nullptr;
}

std::optional<double> Screen::NumberUnder(const platform::GameObject& control, std::string_view child) const {
  const platform::GameObject* label = control.Find(child);
  const auto* text = label != nullptr ? label->GetComponent<platform::Text>() : nullptr;
  if (text == nullptr || text->text().empty()) {
    return std::nullopt;
  }
  const std::string& shown = text->text();
  char* end = nullptr;
  const double value = std::strtod(shown.c_str(), &end);
  // The whole text must be a number: "250" gives 250, while "1.2K" stops at the K and gives
  // nothing.
  if (end == shown.c_str() || *end != '\0') {
    return std::nullopt;
  }
  return value;
}

bool Screen::ScreenRect(const platform::GameObject& object, platform::Vec2& min, platform::Vec2& max) const {
  const auto* rect = object.GetComponent<platform::RectTransform>();
  if (rect == nullptr) {
    return false;
  }
  rect->WorldBounds(min, max);
  // Canvas coordinates start at the centre and screen pixels at the lower left corner, so half the
  // canvas is added before scaling: canvas x 0 lands at half the screen's width.
  auto toScreen = [this](platform::Vec2 p) {
    return platform::Vec2{
        (p.x + platform::World::kCanvasWidth / 2) / platform::World::kCanvasWidth * world_.screenWidth(),
        (p.y + platform::World::kCanvasHeight / 2) / platform::World::kCanvasHeight * world_.screenHeight()};
  };
  min = toScreen(min);
  max = toScreen(max);
  return true;
}

std::optional<platform::Vec2> Screen::FingerPoint(const platform::GameObject& object) const {
  platform::Vec2 min;
  platform::Vec2 max;
  if (!ScreenRect(object, min, max)) {
    return std::nullopt;
  }
  return platform::Vec2{(min.x + max.x) / 2, (min.y + max.y) / 2};
}

}  // namespace sim
