#pragma once

#include <string>

#include "platform/scene/component.h"

namespace game {

// Everything the hook can catch that swims: coin fish, and the scratch-card ticket and the starfish
// that ride on the same component. It swims left and right across the screen, one unit a frame,
// until the hook catches it.
class Fish : public platform::Component {
 public:
  // Kind of catch; set in the object template.
  enum class fishType { fish = 0, ticket = 1, haixing = 2 };

  void OnCreate() override;
  void OnFrame() override;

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
  void SwimLeft();
  void SwimRight();
};

// The kind number in a fish's object name: every "fish" removed, the rest read as an integer; 0
// when that is not a number (a ticket or a starfish).
int FishKindFromName(const std::string& name);

}  // namespace game
