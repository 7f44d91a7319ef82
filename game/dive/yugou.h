#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class Collider2D;
class LineRenderer;
}  // namespace platform

namespace game {

class GameManager;

// This dive's catch, in catch order, read like a vector. It is written by the hook, the driver and
// the tests alike, and every edit is counted: the hook, which holds the catch in the physics every
// frame, sees by one comparison whether anything changed it since its last look.
class CaughtList {
 public:
  using Items = std::vector<platform::Ref<platform::GameObject>>;

  CaughtList() = default;
  CaughtList(const CaughtList&) = delete;  // a copy would carry the count of another list
  CaughtList& operator=(const CaughtList&) = delete;
  CaughtList& operator=(Items items) {
    items_ = std::move(items);
    ++edits_;
    return *this;
  }

  void push_back(platform::Ref<platform::GameObject> caught) {
    items_.push_back(std::move(caught));
    ++edits_;
  }
  void clear() {
    items_.clear();
    ++edits_;
  }
  void reserve(size_t n) { items_.reserve(n); }

  [[nodiscard]] const Items& items() const { return items_; }
  [[nodiscard]] Items::const_iterator begin() const { return items_.begin(); }
  [[nodiscard]] Items::const_iterator end() const { return items_.end(); }
  [[nodiscard]] size_t size() const { return items_.size(); }
  [[nodiscard]] bool empty() const { return items_.empty(); }
  [[nodiscard]] const platform::Ref<platform::GameObject>& operator[](size_t i) const { return items_[i]; }
  // Edits so far; it moves with every one of them.
  [[nodiscard]] uint64_t edits() const { return edits_; }

 private:
  Items items_;
  uint64_t edits_ = 0;
};

// The hook: follows the finger sideways, draws the fishing line up to the trailing line end, and
// catches whatever it touches during the ascent until the bought number of hooks is full. Every
// catch hangs from the hook, fanned out by the angle table.
class Yugou : public platform::Component {
 public:
  static constexpr int kFanEntries = 50;

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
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
  // The catch as the driver and scene files see it.
  [[nodiscard]] const CaughtList::Items& Beizhua() const { return beizhua.items(); }
  void SetBeizhua(CaughtList::Items caught) { beizhua = std::move(caught); }

  float x = 0;  // the hook's sideways position; kept across dives
  platform::Ref<platform::LineRenderer> line;
  platform::Ref<platform::GameObject> lineend;  // the line's upper end, trailing the hook
  // Where the line leaves the rod. Set, the line runs from it (or from just above the top of the
  // screen, while the boat is out of view) to the hook; unset, up to the trailing line end.
  platform::Ref<platform::GameObject> rodTip;
  int number = 0;      // catches that take a hook; the drift bottle takes none
  CaughtList beizhua;  // this dive's catch, in catch order
  platform::Ref<GameManager> gm;
  std::array<float, kFanEntries> tempx{};      // z rotation of the k-th caught object
  platform::Ref<platform::GameObject> effect;  // the splash played on every catch

 private:
  void ShowScorePopup(const platform::GameObject& caught, int price);
  [[nodiscard]] bool AlreadyCaught(const platform::GameObject& object) const;
  [[nodiscard]] float ViewOffset() const;
  // Keeps the physics holding this dive's catch in contact with the hook, and the drift bottle's
  // trigger with the rest of the catch: what touches again there is already caught, and testing it
  // every frame was most of a long dive's cost. In step with `beizhua`, which a scenario may set;
  // called once something wrote it since the hook last held it.
  void HoldTheCatch();
  // Whether the physics holds this dive's catch as it is; asked once something wrote the catch.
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

  // A held catch's hanging, owed and applied only when someone looks at the catch's position:
  // exactly the place the hook gave it at its last frame, on a catch that nothing looks at most
  // frames. It stands in front of the catch's shake (GameObject::PutInFront). The hook hangs a catch
  // every frame instead while it carries a child, its place is watched, its own late motion moves it
  // (a ticket swimming on) or its parent is not the one the late-hung catch shares.
  class LateHang final : public platform::DeferredMotion {
   public:
    LateHang(Yugou& hook, platform::GameObject& object);
    void CatchUp() override;
    void KeepUp() override;
    void LeftFront() override;
    // Stands in front of the catch's own late motion, up to date as of the hook's last frame.
    void Start();
    // Steps aside, with the hanging it owes applied.
    void Leave();
    [[nodiscard]] bool started() const { return inFront(); }

   private:
    Yugou& hook_;
    platform::GameObject& object_;
    uint64_t hungAt_ = 0;  // the hook's frame count when the catch was last hung
  };
  struct HeldCatch {
    platform::ObjectHandle handle;
    platform::GameObject* object;  // what the catch's reference gives: null once destroyed
    platform::Ref<platform::Collider2D> collider;
    std::unique_ptr<LateHang> late;  // made when the catch first may hang late
  };
  // Whether the held catch may go on hanging late from now on (see LateHang).
  [[nodiscard]] bool MayHangLate(const HeldCatch& h) const;
  // Every late hanging applied and ended: the hook stops hanging its catch.
  void EndLateHanging();
  // Hangs the catch as it is now; true when it goes on hanging late from here.
  bool HangEveryFrame(HeldCatch& h, const platform::Vec3& hanging);
  void FindTheEveryFrameCatch();

  platform::TweenHandle lineendTween_;
  std::vector<HeldCatch> held_;  // the catch the physics holds, in the order of `beizhua`
  // The count of edits of `beizhua` that held_ was last found to match; none after a release.
  std::optional<uint64_t> heldMatchesEdit_;
  // Places in held_ of the catch hung every frame, in order; found again after any change of the
  // held catch, of the tree, or a late hanging that ended.
  std::vector<uint32_t> everyFrame_;
  bool everyFrameStale_ = true;
  // Let go of, kept to the next frame: a catch destroyed this frame stays in the world to its end.
  std::vector<std::unique_ptr<LateHang>> retired_;
  uint64_t heldFoundAt_ = 0;  // the world's tree version when the held objects were last found
  // Frames the catch was hung, the clock of the late hanging, and the place of the last, in the
  // space of the one parent the late-hung catch shares.
  uint64_t hangClock_ = 0;
  platform::Vec3 hangingLocal_;
  const platform::GameObject* hangParent_ = nullptr;
  // The cached parent for the catches hung every frame in the present frame.
  const platform::GameObject* lastParent_ = nullptr;
  platform::Vec3 lastLocal_;
};

}  // namespace game
