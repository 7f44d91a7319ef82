#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace game {

class Fish;

// Swims the fish under one parent, all in one pass a frame: the deepest sea holds 255 of them, and
// one loop over a list costs far less than a frame call each. It sits on the fish's parent (the fish
// layer), brought there by the first fish that becomes live under it; a fish joins while it is live
// and leaves when it stops being so.
class FishSchool : public platform::Component {
 public:
  void OnFrame() override;
  // Fish still live elsewhere (moved to another parent) go on swimming with that parent's school.
  void OnDisable() override;

  // The school of the fish's parent, or of the fish's own object at the scene root; made when there
  // is none yet.
  static FishSchool& Of(platform::GameObject& fishObject);
  void Join(Fish& fish);
  void Leave(Fish& fish);
  [[nodiscard]] size_t size() const { return members_.size(); }

 private:
  std::vector<Fish*> members_;
};

}  // namespace game
