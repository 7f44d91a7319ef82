#pragma once

#include <vector>

#include "game/core/store_watch.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween_handle.h"

namespace platform {
class CanvasGroup;
class TweenSystem;
}  // namespace platform

namespace game {

// The tutorial's states. Operations only set one; the next frame acts on it.
enum class tutorialState {
  giveFirst = 0,
  begin = 1,
  second = 2,
  hidetishi = 3,
  forth = 4,
  end = 5,
  pass = 6,
  clickXJ = 7,
  ggl = 8,
};

// Guides a new money-mode player through two bottle cycles with a pointing hint (`tishi`), locks the
// buttons that must not be pressed yet, enlarges the catch area of the under-sea bottle so the hook
// cannot miss it, and points once at the wallet after the first cash reward. A separate one-time
// hint points at the scratch-card button. The scene singleton, reached through `instance`.
//
// Every frame performs the action of the current state once and, in most states, moves on to
// `pass`; nothing acts once "tutorial" is 0, which ends the tutorial for good.
class Tutorial final : public platform::Component {
 public:
  static inline Tutorial* instance = nullptr;

  // The under-sea bottle's catch area during a guided cycle, and otherwise.
  static constexpr platform::Vec2 kGuidedCatchArea{220, 2000};
  static constexpr platform::Vec2 kNormalCatchArea{220, 100};

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  // State setters, bound to the scene's controls or called by other features.
  void GiveFirstXianjin();  // `giveFirst`, 0.5 s later
  void BeginTutorial();
  void CloseWalletInTutoring();
  void SecondTutorial();
  void ThirdTutorial();
  void clickWalletInTutoring();
  void ForthTutorial();
  void EndTutorial();
  void AfterFirtGive();
  // The scratch-card hint, whether or not the tutorial still runs, and its end.
  void GGLTutorial();
  void GGLend();
  // Runs by name, 0.5 s after GiveFirstXianjin.
  void FirstShow();

  [[nodiscard]] bool NeedTutorial() const;
  void set_NeedTutorial(bool v);
  [[nodiscard]] bool doShowFirstGetMoneyTutorial() const;
  void set_doShowFirstGetMoneyTutorial(bool v);

  platform::Ref<platform::GameObject> gofishbtn;
  platform::Ref<platform::GameObject> meiyuan;
  platform::Ref<platform::GameObject> token;
  platform::Ref<platform::CanvasGroup> tishi;
  platform::Ref<platform::GameObject> shuixiaping;
  // 1 at the start of a cycle, 3 once the hint has hidden for the dive (read by the bottle check).
  int step = 1;
  // The hint's endless bob; the approach moves that lead to it are not kept here.
  platform::TweenHandle tweener;
  int cishu = 2;  // guided cycles still to run
  platform::Ref<platform::GameObject> firstTimeGive;
  platform::Ref<platform::GameObject> firstClickWallet;
  // Hint targets: 0 and 1 of a cycle, 2 the wallet, 3 the scratch-card button.
  std::vector<platform::Ref<platform::GameObject>> destiPos;
  tutorialState currentTutorialState = tutorialState::pass;

 private:
  [[nodiscard]] int isFirstGiveShown() const;
  void Act();
  [[nodiscard]] platform::GameObject* Hint() const;
  [[nodiscard]] platform::GameObject* Target(int k) const;
  [[nodiscard]] platform::TweenSystem* Tweens() const;
  void Kill();
  void SetAlpha(float alpha);
  void LockButtons();
  void EnableButtonOf(const platform::Ref<platform::GameObject>& holder);
  void SetCatchArea(platform::Vec2 size);
  // Puts the hint just below target k.
  void PlaceAt(int k);
  // Moves the hint just below target k, then bobs there.
  void ApproachAndBob(int k);
  // Bobs the hint down to target k's y − 1 and back, kept in `tweener`.
  void BobAt(int k);
  void PointAtBottlePanel();

  // "tutorial" as last read: every frame asks whether the tutorial still runs.
  mutable StoredValue<int> needTutorial_;
};

}  // namespace game
