#pragma once

#include <span>
#include <string>

#include "platform/scene/component.h"

namespace game {

class FishSchool;

// Everything the hook can catch that swims: coin fish, and the scratch-card ticket and the starfish
// that ride on the same component. It swims left and right across the screen, one unit a frame,
// until the hook catches it. The swimming is done by the school of the fish's parent, for all its
// fish at once, every frame from the fish's start on.
class Fish : public platform::Component {
 public:
  // Kind of catch; set in the object template.
  enum class fishType { fish = 0, ticket = 1, haixing = 2 };

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

  // One frame of swimming for each fish of the list that has started and is not caught.
  static void SwimAll(std::span<Fish* const> fish);
  // Leaves its school, if any, for `school`.
  void ChangeSchool(FishSchool& school);

  // Fits the box collider to the rectangle and puts the pivot on the left edge, so turning round
  // (a half turn about y) flips the body about that edge.
  void SetFishCollider();
  // Puts the pivot back in the middle; the catch is fanned out about its centre at the dive's end.
  void SetFishPivotDefault();

  int price = 0;         // coins the fish is worth
  int x = 0;             // kind number, read from the object's name ("fish12" is kind 12)
  bool left = true;      // swimming toward smaller x
  float yukuan = 0;      // width of the fish's rectangle
  bool beizhua = false;  // caught: a caught fish stops swimming
  fishType type = fishType::fish;

 private:
  // One unit along the heading, or the turn at the edge of the screen.
  void Swim();

  FishSchool* school_ = nullptr;
  bool started_ = false;  // a fish created during a frame swims from the next one, like any frame call
};

// The kind number in a fish's object name: every "fish" removed, the rest read as an integer; 0
// when that is not a number (a ticket or a starfish).
int FishKindFromName(const std::string& name);

}  // namespace game
