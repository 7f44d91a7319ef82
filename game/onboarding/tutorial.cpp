/*
 * Drives the hint and the button locks as a state machine: the setters store a state, the next
 * frame's Act carries it out, and shared helpers move, fade and bob the hint. The persistent flags
 * live in the key-value store, while the cycle count and the step are plain members. Just one bob
 * is tracked at a time, so a state kills the old bob before it positions the hint and starts
 * another. The scratch-card hint uses the same helpers but bypasses the frame loop.
 */
#include "game/onboarding/tutorial.h"

#include <string>

#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace game {

namespace {

// Times the hint's moves, each leg of a bob and the delay before FirstShow.
constexpr float kMoveSeconds = 0.5F;
constexpr int kBobLoops = 99999;
// The hint rests this far below its target, and bobs down to one unit below it.
constexpr platform::Vec3 kBelowTarget{0, 0.8F, 0};
constexpr float kBobDrop = 1;
// A local y, unlike the drop above, because this bob starts from the parent's origin.
constexpr float kBottlePanelBobY = -50;

// Only a stored 1 counts as true; any other number reads as false.
bool ReadFlag(const platform::KeyValueStore& store, const char* key, int fallback) {
  return store.GetInt(key, fallback) == 1;
}

void SetButtonEnabled(const platform::Ref<platform::GameObject>& holder, bool enabled) {
  if (platform::GameObject* o = holder.get()) {
    if (auto* button = o->GetComponent<platform::Button>()) {
      button->SetEnabled(enabled);
    }
  }
}

}  // namespace

void Tutorial::OnCreate() {
  instance = this;
}

// The check keeps an older component's destruction from clearing a newer one that has since
// registered.
void Tutorial::OnDestroy() {
  if (instance == this) {
    instance = nullptr;
  }
}

bool Tutorial::NeedTutorial() const {
  return needTutorial_.Get(world().Require<platform::KeyValueStore>(), "tutorial", 1) == 1;
}
void Tutorial::set_NeedTutorial(bool v) {
  world().Require<platform::KeyValueStore>().SetInt("tutorial", v ? 1 : 0);
}
bool Tutorial::doShowFirstGetMoneyTutorial() const {
  return ReadFlag(world().Require<platform::KeyValueStore>(), "doShowFirstGetMoneyTutorial", 1);
}
void Tutorial::set_doShowFirstGetMoneyTutorial(bool v) {
  world().Require<platform::KeyValueStore>().SetInt("doShowFirstGetMoneyTutorial", v ? 1 : 0);
}
int Tutorial::isFirstGiveShown() const {
  return world().Require<platform::KeyValueStore>().GetInt("isFirstGiveShown", 0);
}

void Tutorial::GiveFirstXianjin() {
  // The method is found by this string, so renaming FirstShow means changing it here too.
  Invoke("FirstShow", kMoveSeconds);
}
void Tutorial::FirstShow() {
  currentTutorialState = tutorialState::giveFirst;
}
void Tutorial::BeginTutorial() {
  currentTutorialState = tutorialState::begin;
}
void Tutorial::CloseWalletInTutoring() {
  currentTutorialState = tutorialState::begin;
}
void Tutorial::SecondTutorial() {
  currentTutorialState = tutorialState::second;
}
void Tutorial::ThirdTutorial() {
  currentTutorialState = tutorialState::hidetishi;
}
void Tutorial::clickWalletInTutoring() {
  currentTutorialState = tutorialState::hidetishi;
}
void Tutorial::ForthTutorial() {
  currentTutorialState = tutorialState::forth;
}
void Tutorial::EndTutorial() {
  currentTutorialState = tutorialState::end;
}
void Tutorial::AfterFirtGive() {
  currentTutorialState = tutorialState::clickXJ;
}

// Setters still change the state after the tutorial has ended, but nothing here acts on it.
void Tutorial::OnFrame() {
  if (!NeedTutorial()) {
    return;
  }
  Act();
}

// A case that breaks is done and falls to `pass` at the bottom; a case that returns keeps the
// state it has or has just set.
void Tutorial::Act() {
  switch (currentTutorialState) {
    case tutorialState::giveFirst:
      // Shown once ever; on later starts the state stays until another operation replaces it.
      if (isFirstGiveShown() != 1) {
        platform::SetActiveIfAny(firstTimeGive, true);
        world().Require<platform::KeyValueStore>().SetInt("isFirstGiveShown", 1);
        currentTutorialState = tutorialState::pass;
      }
      return;
    case tutorialState::begin:
      Kill();
      LockButtons();
      // Placement must come before BobAt, which takes the hint's current position as the upper end
      // of the bob.
      PlaceAt(0);
      SetAlpha(1);
      BobAt(0);
      break;
    case tutorialState::second:
      EnableButtonOf(gofishbtn);
      Kill();
      ApproachAndBob(1);
      SetCatchArea(kGuidedCatchArea);
      break;
    case tutorialState::hidetishi:
      Kill();
      SetAlpha(0);
      step = 3;
      break;
    case tutorialState::forth: {
      // Waits, frame after frame, for the dive to bring the bottle up.
      const GameManager* gm = FindGameManager(world());
      if (gm == nullptr || !gm->diaodaoping) {
        return;
      }
      Kill();
      SetAlpha(1);
      PointAtBottlePanel();
      break;
    }
    case tutorialState::end:
      Kill();
      SetAlpha(0);
      SetCatchArea(kNormalCatchArea);
      // With cishu starting at 2, the first end leaves 1, so the catch area grows again and step
      // returns to 1. The second leaves 0, so the normal area stays, the buttons open and the
      // saved flag stops Act from the next frame on.
      --cishu;
      world().log().Info(std::to_string(cishu));
      if (cishu != 0) {
        SetCatchArea(kGuidedCatchArea);
        step = 1;
      } else {
        set_NeedTutorial(false);
        EnableButtonOf(gofishbtn);
        EnableButtonOf(meiyuan);
        EnableButtonOf(token);
      }
      break;
    case tutorialState::clickXJ:
      // Before the first cycle is over (cishu 2) this starts a cycle; after it, the first cash
      // reward points at the wallet once ever.
      if (!doShowFirstGetMoneyTutorial() || cishu != 1) {
        // Returns instead of breaking, since the assignment after the switch would replace `begin`
        // with `pass`.
        currentTutorialState = tutorialState::begin;
        return;
      }
      Kill();
      SetAlpha(1);
      platform::SetActiveIfAny(firstClickWallet, true);
      EnableButtonOf(meiyuan);
      EnableButtonOf(token);
      ApproachAndBob(2);
      // From now on this state leads to `begin`, even while cishu is 1.
      set_doShowFirstGetMoneyTutorial(false);
      break;
    case tutorialState::pass:
    case tutorialState::ggl:
      return;
  }
  currentTutorialState = tutorialState::pass;
}

// Acts at once instead of setting a state, because OnFrame ignores states once the tutorial is
// over.
void Tutorial::GGLTutorial() {
  Kill();
  PlaceAt(3);
  LockButtons();
  SetAlpha(1);
  BobAt(3);
  // Drops a state still waiting for its frame, which could otherwise pull the hint away from the
  // scratch-card button.
  currentTutorialState = tutorialState::pass;
}

void Tutorial::GGLend() {
  EnableButtonOf(gofishbtn);
  EnableButtonOf(meiyuan);
  EnableButtonOf(token);
  Kill();
  SetAlpha(0);
}

platform::GameObject* Tutorial::Hint() const {
  return tishi ? &tishi->gameObject() : nullptr;
}

platform::GameObject* Tutorial::Target(int k) const {
  // The cast turns a negative k into a huge index, so it gives null just as one past the end does.
  return static_cast<size_t>(k) < destiPos.size() ? destiPos[static_cast<size_t>(k)].get() : nullptr;
}

platform::TweenSystem* Tutorial::Tweens() const {
  return world().Service<platform::TweenSystem>();
}

void Tutorial::Kill() {
  if (platform::TweenSystem* tweens = Tweens()) {
    tweens->Kill(tweener);
  }
  tweener = {};
}

// Hiding only makes the hint transparent; its object stays active and can still be moved.
void Tutorial::SetAlpha(float alpha) {
  if (tishi) {
    tishi->alpha = alpha;
  }
}

void Tutorial::LockButtons() {
  SetButtonEnabled(gofishbtn, false);
  SetButtonEnabled(meiyuan, false);
  SetButtonEnabled(token, false);
}

void Tutorial::EnableButtonOf(const platform::Ref<platform::GameObject>& holder) {
  SetButtonEnabled(holder, true);
}

void Tutorial::SetCatchArea(platform::Vec2 size) {
  if (platform::GameObject* bottle = shuixiaping.get()) {
    if (auto* box = bottle->GetComponent<platform::BoxCollider2D>()) {
      box->SetSize(size);
    }
  }
}

void Tutorial::PlaceAt(int k) {
  platform::GameObject* hint = Hint();
  platform::GameObject* target = Target(k);
  if (hint != nullptr && target != nullptr) {
    // The offset is positive, so subtracting it puts the hint below the target.
    hint->SetPosition(target->position() - kBelowTarget);
  }
}

void Tutorial::ApproachAndBob(int k) {
  platform::GameObject* hint = Hint();
  platform::GameObject* target = Target(k);
  platform::TweenSystem* tweens = Tweens();
  if (hint == nullptr || target == nullptr || tweens == nullptr) {
    return;
  }
  // The approach is not kept in `tweener`: a kill during it leaves it running, and its arrival
  // still starts the bob.
  platform::Ref<Tutorial> self = platform::RefTo(*this);
  // The destination is fixed when the move starts, but BobAt reads the target's height afresh on
  // arrival. The captured handle lets the callback notice that the component has gone.
  tweens->Move(*hint, target->position() - kBelowTarget, kMoveSeconds).OnComplete([self, k] {
    if (Tutorial* t = self.get()) {
      t->BobAt(k);
    }
  });
}

void Tutorial::BobAt(int k) {
  platform::GameObject* hint = Hint();
  platform::GameObject* target = Target(k);
  platform::TweenSystem* tweens = Tweens();
  if (hint == nullptr || target == nullptr || tweens == nullptr) {
    return;
  }
  // A move of the world y alone: the hint's parent is a fixed part of the canvas, so the world y
  // maps to one local y for the whole bob.
  platform::Vec3 down = hint->position();
  down.y = target->position().y - kBobDrop;
  // Without a parent, local and world y are the same.
  const float localY = hint->parent() != nullptr ? hint->parent()->InverseTransformPoint(down).y : down.y;
  tweener = tweens->LocalMoveY(*hint, localY, kMoveSeconds).SetLoops(kBobLoops, platform::LoopType::Yoyo).handle();
}

void Tutorial::PointAtBottlePanel() {
  platform::GameObject* hint = Hint();
  platform::TweenSystem* tweens = Tweens();
  if (hint == nullptr || tweens == nullptr) {
    return;
  }
  platform::Ref<Tutorial> self = platform::RefTo(*this);
  tweens->LocalMove(*hint, {0, 0, 0}, kMoveSeconds).OnComplete([self] {
    Tutorial* t = self.get();
    platform::GameObject* h = t != nullptr ? t->Hint() : nullptr;
    // Half a second has passed since the move began, so both the tutorial and its hint are looked
    // up again before the bob between local y 0 and -50 starts.
    if (h == nullptr) {
      return;
    }
    t->tweener = t->Tweens()
                     ->LocalMoveY(*h, kBottlePanelBobY, kMoveSeconds)
                     .SetLoops(kBobLoops, platform::LoopType::Yoyo)
                     .handle();
  });
}

}  // namespace game
