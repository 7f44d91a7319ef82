#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class Collider2D;
class GameObject;
class LineRenderer;
}  // namespace platform

namespace game {

class GameManager;

// The hook: follows the finger sideways, draws the fishing line up to the trailing line end, and
// catches whatever it touches during the ascent until the bought number of hooks is full. Every
// catch hangs from the hook, fanned out by the angle table.
class Yugou : public platform::Component {
 public:
  static constexpr int kFanEntries = 50;

  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(platform::Collider2D& other) override;

  // A new, empty catch for the next dive, with room for every hook.
  void InitBeizhua();
  // Plays the splash.
  void xiaoshi();

  // The hanging angle of the k-th caught object (1 for the first). Past the table's end the same
  // alternating pattern goes on.
  [[nodiscard]] float FanAngle(int k) const;
  // The fan table, for the driver and the tests.
  [[nodiscard]] std::vector<float> fanTable() const { return {tempx.begin(), tempx.end()}; }
  [[nodiscard]] int caughtCount() const { return static_cast<int>(beizhua.size()); }

  float x = 0;  // the hook's sideways position; kept across dives
  platform::Ref<platform::LineRenderer> line;
  platform::Ref<platform::GameObject> lineend;  // the line's upper end, trailing the hook
  // Where the line leaves the rod. Set, the line runs from it (or from just above the top of the
  // screen, while the boat is out of view) to the hook; unset, up to the trailing line end.
  platform::Ref<platform::GameObject> rodTip;
  int number = 0;                                            // catches that take a hook; the drift bottle takes none
  std::vector<platform::Ref<platform::GameObject>> beizhua;  // this dive's catch, in catch order
  platform::Ref<GameManager> gm;
  std::array<float, kFanEntries> tempx{};      // z rotation of the k-th caught object
  platform::Ref<platform::GameObject> effect;  // the splash played on every catch

 private:
  void ShowScorePopup(const platform::GameObject& caught, int price);
  [[nodiscard]] bool AlreadyCaught(const platform::GameObject& object) const;
  [[nodiscard]] float ViewOffset() const;
  // Keeps the physics holding this dive's catch in contact with the hook, and the drift bottle's
  // trigger with the rest of the catch: what touches again there is already caught, and testing it
  // every frame was most of a long dive's cost. In step with `beizhua`, which a scenario may set.
  void HoldTheCatch();
  // Whether the physics holds this dive's catch as it is: asked every frame, and almost always so.
  [[nodiscard]] bool HoldsTheCatch() const;
  void ReleaseTheCatch();
  // Brings the held objects up to date with the world. An object is only destroyed with a move of
  // the world's tree version, so between moves the objects found last stand: the hook does not look
  // every catch up in the world every frame.
  void FollowTheHeldObjects();
  void HangTheCatch(const platform::GameObject& hook);
  // The game manager, looked up on first use: the dive start resets the catch before the hook has
  // ever been shown (and so before its creation hook ran).
  GameManager* Manager();

  platform::TweenHandle lineendTween_;
  struct HeldCatch {
    platform::ObjectHandle handle;
    platform::GameObject* object;  // what the catch's reference gives: null once destroyed
    platform::Ref<platform::Collider2D> collider;
  };
  std::vector<HeldCatch> held_;  // the catch the physics holds, in the order of `beizhua`
  uint64_t heldFoundAt_ = 0;     // the world's tree version when the held objects were last found
};

}  // namespace game
