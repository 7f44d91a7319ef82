#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace game {

class FishSchool;

// Everything the hook can catch that swims: coin fish, and the scratch-card ticket and the starfish
// that ride on the same component. It swims left and right across the screen, one unit a frame,
// until the hook catches it, every frame from its start on. The school of the fish's parent counts
// the frames; the fish takes the strokes it owes when its transform is next read or written (most
// of the deep sea is looked at by nothing in a frame), or every frame once it carries a child.
// `left` is up to date after CatchUp(), as it is after any look at the transform.
class Fish : public platform::Component, public platform::DeferredMotion {
 public:
  // Kind of catch; set in the object template.
  enum class fishType { fish = 0, ticket = 1, haixing = 2 };

  // It swims along x and turns round; its scale is never its motion's.
  Fish() : platform::DeferredMotion(kPosition | kRotation) {}

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Takes the strokes owed since the last look, exactly as if swum frame by frame.
  void CatchUp() override;
  // From now on swims every frame (see DeferredMotion).
  void KeepUp() override;
  [[nodiscard]] bool keepsUp() const { return keepsUp_; }
  // Leaves its school, if any, for `school`.
  void ChangeSchool(FishSchool& school);
  // Caught by the hook: it stops swimming where it is now. A fish let go swims on from where it is.
  [[nodiscard]] bool beizhua() const { return beizhua_; }
  void SetBeizhua(bool caught);

  // Fits the box collider to the rectangle and puts the pivot on the left edge, so turning round
  // (a half turn about y) flips the body about that edge.
  void SetFishCollider();
  // Puts the pivot back in the middle; the catch is fanned out about its centre at the dive's end.
  void SetFishPivotDefault();

  int price = 0;     // coins the fish is worth
  int x = 0;         // kind number, read from the object's name ("fish12" is kind 12)
  bool left = true;  // swimming toward smaller x
  float yukuan = 0;  // width of the fish's rectangle
  fishType type = fishType::fish;

 private:
  // Follows its school's frames while it swims: a caught fish owes nothing, however often the hook
  // and its punch move it.
  void FollowSchool();

  FishSchool* school_ = nullptr;
  bool beizhua_ = false;
  bool started_ = false;  // a fish created during a frame swims from the next one, like any frame call
  bool keepsUp_ = false;
};

// The kind number in a fish's object name: every "fish" removed, the rest read as an integer; 0
// when that is not a number (a ticket or a starfish).
int FishKindFromName(const std::string& name);

}  // namespace game
