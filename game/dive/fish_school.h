#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
}

namespace game {

class Fish;

// Keeps the time of the fish under one parent: it counts the frames they swim, and each fish takes
// the strokes it owes when it is next looked at (see Fish). The deepest sea holds 255 fish and the
// hook meets a few rows of them; swimming them all in one loop was a quarter of a deep dive's
// frame. Only a fish that keeps up (one that carries a child) is swum in the frame. It sits on the
// fish's parent (the fish layer), brought there by the first fish that becomes live under it; a
// fish joins while it is live and leaves when it stops being so.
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
  // The fish is to be swum every frame from now on.
  void KeepUp(Fish& fish);
  [[nodiscard]] size_t size() const { return members_.size(); }
  // Frames swum since the school was made: the count its fish follow.
  [[nodiscard]] const uint64_t* clock() const { return &frames_; }

 private:
  std::vector<Fish*> members_;
  std::vector<Fish*> keepingUp_;
  uint64_t frames_ = 0;
};

}  // namespace game
