#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/store_watch.h"
#include "game/scratch/is_icon_showed.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace platform {
class Button;
class Camera;
class Image;
class RectTransform;
class Text;
class TrailRenderer;
class World;
}  // namespace platform

namespace game {

// The scratch-card board. It finds its parts under "BG" by path, deals the cards the game manager
// hands it (symbol group, shuffle, placement, texts), turns the finger into brush strokes that the
// mask camera keeps painted, tracks which cells were uncovered, keeps the ticket and play counters
// and shows its panels. It never decides a prize: what a card pays and what the buttons do are the
// game manager's, registered through InitGGL.
class GGL_Manager : public platform::Component {
 public:
  using Action = std::function<void()>;
  using IndexAction = std::function<void(int)>;

  static constexpr std::string_view GGLTICKET = "ggl_ticket";
  static constexpr std::string_view GGLTIMES = "ggl_times";
  static constexpr std::string_view ISLOCK = "isGGLLock";
  // A new player starts with a stack of tickets.
  static constexpr int kStartingTickets = 30;
  // The layer the brush lives on; the mask camera sees nothing else.
  static constexpr int kBrushLayer = 31;

  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override;

  // --- Called by the game manager ---
  void InitGGL(Action btn_back, Action allIconShowed, IndexAction onIconShowed, Action btn_Lock, Action btn_Reward,
               Action btn_Double, Action showInter, Action btn_noticket);
  // Deals a new card: the prize symbol and amount, the advertised big prize.
  void SetGGL(std::string defaultIcon, float rewardValue, std::string bigPrize, int bigPrizeValue);
  platform::Routine ResetGGL(std::string defaultIcon, float rewardValue, std::string bigPrize, int bigPrizeValue);
  void HideGGLBg();
  void ShowRewardBg();
  void HideRewardBg();
  // The reward panel without its backdrop: the cash cards pay through the cash-reward panel.
  void ShowSpecialReward();
  void RV_Lock_CallBack();
  void RV_NoTicket_CallBack();
  void RV_Double_CallBack();

  // --- Used by the sensors ---
  [[nodiscard]] bool IsPointing() const { return isPointing_; }
  void set_IsPointing(bool v) { isPointing_ = v; }
  void OnIconShowed(int index, bool isHorizontal);
  platform::Routine AllIconShowed();

  // --- Ticket and play counters, saved at once ---
  [[nodiscard]] int GetTicketNumber() const;
  // The same count for a caller that already holds `profile`, the store of this board's world: the
  // scratch button's counter reads it every frame.
  [[nodiscard]] int TicketNumberIn(const platform::KeyValueStore& profile) const {
    return tickets_.Get(profile, GGLTICKET, kStartingTickets);
  }
  // Adds one ticket, whatever `value` says: every caller passes 1, and a ticket is only ever
  // earned one at a time. Shows the new count.
  void AddTicket(int value);
  void ExpendTicket();
  [[nodiscard]] int GetPlayTimes() const;
  void AddPlayTimes();

  // --- Panels ---
  void ShowLock();
  void HideLock();
  void ShowNoTicket();
  void HideNoTicket();
  void ShowReward();
  void HideReward();
  void ShowFinger();
  void HideFinger();
  platform::Routine DelayActiveObj(platform::Ref<platform::GameObject> go, int delay);

  // --- Card contents ---
  // A prize amount as the board writes it ("1,000,000"; "0" for exactly 0).
  static void SetNumberText(platform::Text* text, float value);
  // Shows sprite `index` of the current group in the cell, or the prize (sprite and amount) for -1.
  void SetIcon(platform::Image* icon, int index, const std::string& defaultReward, float value);
  // A screen pixel to the brush position over the same spot of the cover.
  [[nodiscard]] platform::Vec3 VectorTransfer(platform::Vec2 screen) const;

  // --- Scene fields ---
  platform::Ref<platform::Camera> MainCamera;
  std::string DefaultReward;

  // --- Found at set-up ---
  platform::Ref<platform::GameObject> _bg;
  platform::Ref<platform::Camera> _maskCamera;
  platform::Ref<platform::Image> _mask;
  // NOLINTNEXTLINE(bugprone-reserved-identifier): the game's own name for the cells, as scenes and scenarios use it.
  std::vector<platform::Ref<platform::Image>> _Icons;
  platform::Ref<platform::RectTransform> _rect;
  platform::Ref<platform::TrailRenderer> _brush;
  std::vector<std::string> _loadFromResources;
  std::vector<IsIconShowed> _isIconShowed;
  float _halfW = 0;
  float _halfH = 0;
  bool _isLock = false;
  bool _isFingerShowed = false;
  platform::Ref<platform::Button> _btnBack;
  platform::Ref<platform::Button> _btnLock;
  platform::Ref<platform::Button> _btnNoTicket;
  platform::Ref<platform::Button> _btnReward;
  platform::Ref<platform::Button> _btnDoubleReward;
  platform::Ref<platform::Text> _textTicket;
  platform::Ref<platform::Text> _textBigPrize;
  platform::Ref<platform::Text> _textReward;
  platform::Ref<platform::Image> _bigPrizeIcon;
  platform::Ref<platform::Image> _rewardIcon;
  platform::Ref<platform::Image> _tribleIcon;
  platform::Ref<platform::GameObject> _go_Reward;
  platform::Ref<platform::GameObject> _go_Lock;
  platform::Ref<platform::GameObject> _go_NoTicket;
  platform::Ref<platform::GameObject> _go_Finger;
  platform::Ref<platform::GameObject> _reward_Bg;
  int _lastIconGroup = -1;
  int _groupCount = 27;

  // Handlers from the game manager; any may be absent.
  Action _onAllIconShowed;
  IndexAction _onIconShowed;
  Action _onBtnLockClick;
  Action _onBtnBackClick;
  Action _onBtnRewardClick;
  Action _onBtnDoubleClick;
  Action _showIntersititial;
  Action _onBtnNoTicketClick;
  // The running delayed show of the collect button; 0 when none runs.
  uint64_t _delayActiveClose = 0;

  // True once set-up found every part of the board; a board with a part missing stays inert.
  [[nodiscard]] bool ready() const { return ready_; }

 private:
  bool FindParts();
  void AttachButtons();
  void OnBackClicked();
  void OnLockClicked();
  void OnNoTicketClicked();
  void OnRewardClicked();
  void OnDoubleClicked();
  void LoadGroup(int group);
  void ReleaseGroup();
  [[nodiscard]] platform::GameObject* BrushObject() const;
  // Moves the brush under the held finger, or, while the brush is hidden, remembers where to.
  void FollowFinger(platform::GameObject& brush, platform::Vec2 screen);
  // Makes the move remembered, if any.
  void PayOwedBrushMove();
  // What the finger points at on the canvas (or through the board's camera), and the brush
  // position over that spot of the cover.
  [[nodiscard]] platform::Vec3 PointedAt(platform::Vec2 screen) const;
  [[nodiscard]] platform::Vec3 BrushPlace(platform::Vec3 pointedAt) const;

  bool isPointing_ = false;
  bool ready_ = false;
  // The held finger moved while the brush was hidden: the brush is owed a move to where the
  // finger points, `owedPointedAt_`.
  bool brushMoveOwed_ = false;
  platform::Vec3 owedPointedAt_;
  // The ticket count as last read: the scratch button's counter asks for it every frame.
  mutable StoredValue<int> tickets_;
};

}  // namespace game
