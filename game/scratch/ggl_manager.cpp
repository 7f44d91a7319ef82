// The board's set-up, its handlers, counters and panels.
#include "game/scratch/ggl_manager.h"

#include <algorithm>
#include <string>

#include "game/scratch/card_deal.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using platform::SetActiveIfAny;

// Wraps a raw lookup result in a Ref built from its world and its object's handle. A null pointer
// gives an empty Ref, so FindParts can pass each lookup straight through and leave the reporting
// of a miss to PartFinder.
template <class T>
platform::Ref<T> RefTo(T* component) {
  if (component == nullptr) {
    return {};
  }
  return platform::Ref<T>(&component->world(), component->gameObject().handle(), component);
}

// Skips a handler that was not registered: invoking an empty std::function throws.
void Run(const std::function<void()>& action) {
  if (action) {
    action();
  }
}

// Looks the board's parts up by path and remembers every path that does not lead to what it should.
class PartFinder {
 public:
  PartFinder(platform::GameObject& root, std::string rootPath) : root_(root), rootPath_(std::move(rootPath)) {}

  platform::GameObject* Object(std::string_view path) {
    platform::GameObject* found = root_.Find(path);
    if (found == nullptr) {
      Missing(path, "no object");
    }
    return found;
  }
  // Records a miss once, either as a missing object or as a missing component, and returns null so
  // that the search carries on. One failed set-up therefore lists every broken path, not just the
  // first.
  template <class T>
  T* Get(std::string_view path, std::string_view kind) {
    platform::GameObject* found = root_.Find(path);
    T* component = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (found == nullptr) {
      Missing(path, "no object");
    } else if (component == nullptr) {
      Missing(path, std::string("no ") + std::string(kind) + " on the object");
    }
    return component;
  }
  // The first image among the children of an object (the symbol shown beside a text).
  platform::Image* FirstChildImage(platform::GameObject* parent, std::string_view path) {
    // A null parent was already recorded when its text was looked up, so it is not reported a
    // second time.
    if (parent == nullptr) {
      return nullptr;
    }
    for (platform::GameObject* child : parent->children()) {
      if (auto* image = child->GetComponentInChildren<platform::Image>(true)) {
        return image;
      }
    }
    Missing(path, "no image among its children");
    return nullptr;
  }
  [[nodiscard]] const std::string& errors() const { return errors_; }

 private:
  // Appends one entry, with "; " between entries. With the root path "Board/BG", a text component
  // missing at "Luck/Text" reads "Board/BG/Luck/Text: no Text on the object".
  void Missing(std::string_view path, std::string_view what) {
    errors_ += errors_.empty() ? "" : "; ";
    errors_ += rootPath_ + "/" + std::string(path) + ": " + std::string(what);
  }
  platform::GameObject& root_;
  std::string rootPath_;
  std::string errors_;
};

}  // namespace

void GGL_Manager::OnCreate() {
  _isFingerShowed = false;
  // The steps below rely on the parts found, and OnFrame checks the same flag. With a part missing
  // no button is attached and no frame is handled.
  ready_ = FindParts();
  if (!ready_) {
    return;
  }
  AttachButtons();
  HideFinger();
  if (_textTicket) {
    _textTicket->SetText(std::to_string(GetTicketNumber()));
  }
  // The mask camera needs the proportions of the cover, because BrushPlace maps the cover's width
  // and height each onto 0..1 of its viewport. A cover of 600 by 400 gives 1.5; a height of 0 is
  // skipped, as it would be the divisor.
  if (_mask && _rect && _rect->size.y != 0) {
    _maskCamera->aspect = _rect->size.x / _rect->size.y;
  }
}

// Lets HideNoTicket bring up the finger hint again after the board was disabled; HideFinger leaves
// this flag set.
void GGL_Manager::OnDisable() {
  _isFingerShowed = false;
}

// Looks the parts up relative to "BG". On failure the Refs found so far stay set, so ready_, not a
// single Ref, tells whether the board can be used.
bool GGL_Manager::FindParts() {
  platform::GameObject* bg = gameObject().Find("BG");
  if (bg == nullptr) {
    world().log().Error("GGL_Manager: " + gameObject().Path() + "/BG: no object; the board stays inert");
    return false;
  }
  _bg = bg->ref();
  PartFinder find(*bg, bg->Path());

  _maskCamera = RefTo(find.Get<platform::Camera>("MaskCamera", "Camera"));
  if (_maskCamera) {
    // The shift starts from an unsigned 1 because layer 31 is the top bit of a 32-bit int. The
    // mask then holds that bit alone.
    _maskCamera->cullingMask = static_cast<int>(1U << kBrushLayer);
  }
  _brush = RefTo(find.Get<platform::TrailRenderer>("MaskCamera/Brush", "TrailRenderer"));
  if (platform::GameObject* brush = BrushObject()) {
    // Hidden until a press in OnFrame has placed it, and moved to the one layer the mask camera
    // draws.
    brush->SetActive(false);
    brush->SetLayer(kBrushLayer);
    _brush->Clear();
  }

  _mask = RefTo(find.Get<platform::Image>("Icons/MaskImage", "Image"));
  _rect = RefTo(find.Get<platform::RectTransform>("Icons/MaskImage", "RectTransform"));
  if (_rect) {
    // BrushPlace uses the half sizes to turn a point measured from the cover's centre into 0..1:
    // with a width of 600, x = 150 becomes (150 + 300) / 600 = 0.75.
    _halfW = _rect->size.x * 0.5F;
    _halfH = _rect->size.y * 0.5F;
  }

  _Icons.clear();
  _isIconShowed.clear();
  if (platform::GameObject* cells = find.Object("Icons/BG")) {
    // A cell's place among the children is its index in _Icons, and _isIconShowed gets the same
    // length, so one index serves both. A cell without an image still takes its place, but the
    // recorded error keeps the board inert.
    for (platform::GameObject* cell : cells->children()) {
      _Icons.push_back(RefTo(find.Get<platform::Image>("Icons/BG/" + cell->name(), "Image")));
    }
    _isIconShowed.resize(_Icons.size());
  }

  _btnBack = RefTo(find.Get<platform::Button>("Btn_Back", "Button"));
  _btnLock = RefTo(find.Get<platform::Button>("Icons/Lock/btn_Lock", "Button"));
  _btnNoTicket = RefTo(find.Get<platform::Button>("Icons/NoTicket/btn_Lock", "Button"));
  _btnReward = RefTo(find.Get<platform::Button>("Reward/BG/btn_Close", "Button"));
  _btnDoubleReward = RefTo(find.Get<platform::Button>("Reward/BG/btn_Double", "Button"));

  if (platform::GameObject* o = find.Object("Icons/Lock")) {
    _go_Lock = o->ref();
  }
  if (platform::GameObject* o = find.Object("Icons/NoTicket")) {
    _go_NoTicket = o->ref();
  }
  if (platform::GameObject* o = find.Object("Icons/Finger")) {
    _go_Finger = o->ref();
  }
  if (platform::GameObject* o = find.Object("Reward")) {
    _go_Reward = o->ref();
  }
  if (platform::GameObject* o = find.Object("Reward/BG")) {
    _reward_Bg = o->ref();
  }
  _textTicket = RefTo(find.Get<platform::Text>("Luck/Text", "Text"));
  _textBigPrize = RefTo(find.Get<platform::Text>("BigPrize/Text", "Text"));
  _textReward = RefTo(find.Get<platform::Text>("Reward/BG/Text", "Text"));
  _bigPrizeIcon = RefTo(find.FirstChildImage(_textBigPrize ? &_textBigPrize->gameObject() : nullptr, "BigPrize/Text"));
  _rewardIcon = RefTo(find.FirstChildImage(_textReward ? &_textReward->gameObject() : nullptr, "Reward/BG/Text"));
  _tribleIcon = RefTo(find.Get<platform::Image>("Icons/Image_BigPrize", "Image"));

  if (!find.errors().empty()) {
    world().log().Error("GGL_Manager: the board stays inert: " + find.errors());
    return false;
  }
  return true;
}

void GGL_Manager::AttachButtons() {
  // The listeners hold a Ref instead of `this`, so a click that finds the board gone does nothing.
  // The handlers read the registered functions at click time, which lets InitGGL run after this or
  // replace them later.
  const platform::Ref<GGL_Manager> self = platform::RefTo(*this);
  auto attach = [&self](platform::Button* button, void (GGL_Manager::*handler)()) {
    if (button != nullptr) {
      button->AddListener([self, handler] {
        if (GGL_Manager* board = self.get()) {
          (board->*handler)();
        }
      });
    }
  };
  attach(_btnBack.get(), &GGL_Manager::OnBackClicked);
  attach(_btnLock.get(), &GGL_Manager::OnLockClicked);
  attach(_btnNoTicket.get(), &GGL_Manager::OnNoTicketClicked);
  attach(_btnReward.get(), &GGL_Manager::OnRewardClicked);
  attach(_btnDoubleReward.get(), &GGL_Manager::OnDoubleClicked);
}

void GGL_Manager::OnLockClicked() {
  Run(_onBtnLockClick);
}

void GGL_Manager::OnNoTicketClicked() {
  Run(_onBtnNoTicketClick);
}

void GGL_Manager::OnDoubleClicked() {
  Run(_onBtnDoubleClick);
}

void GGL_Manager::OnBackClicked() {
  // The board closes before the handler runs, so whatever the handler shows or hides has the last
  // word.
  HideGGLBg();
  Run(_onBtnBackClick);
}

void GGL_Manager::OnRewardClicked() {
  Run(_onBtnRewardClick);
  // AllIconShowed has already counted the card being collected: closing the reward of card 4 asks
  // for an interstitial, that of card 5 does not.
  if (GetPlayTimes() % 2 == 0) {
    world().log().Info("播插屏");
    Run(_showIntersititial);
  }
}

void GGL_Manager::InitGGL(Action btn_back, Action allIconShowed, IndexAction onIconShowed, Action btn_Lock,
                          Action btn_Reward, Action btn_Double, Action showInter, Action btn_noticket) {
  _onBtnBackClick = std::move(btn_back);
  _onAllIconShowed = std::move(allIconShowed);
  _onIconShowed = std::move(onIconShowed);
  _onBtnLockClick = std::move(btn_Lock);
  _onBtnRewardClick = std::move(btn_Reward);
  _onBtnDoubleClick = std::move(btn_Double);
  _showIntersititial = std::move(showInter);
  _onBtnNoTicketClick = std::move(btn_noticket);
}

void GGL_Manager::HideGGLBg() {
  SetActiveIfAny(_bg, false);
}

void GGL_Manager::ShowRewardBg() {
  SetActiveIfAny(_reward_Bg, true);
}

void GGL_Manager::HideRewardBg() {
  SetActiveIfAny(_reward_Bg, false);
}

void GGL_Manager::ShowSpecialReward() {
  SetActiveIfAny(_go_Reward, true);
  // The close and double buttons sit under this backdrop and disappear with it. ShowReward does
  // not bring it back; ShowRewardBg does.
  SetActiveIfAny(_reward_Bg, false);
}

void GGL_Manager::RV_Lock_CallBack() {
  HideLock();
}

void GGL_Manager::RV_NoTicket_CallBack() {
  HideNoTicket();
  AddTicket(1);
}

void GGL_Manager::RV_Double_CallBack() {}

// --- Counters ---

int GGL_Manager::GetTicketNumber() const {
  return TicketNumberIn(world().Require<platform::KeyValueStore>());
}

void GGL_Manager::AddTicket(int /*value*/) {
  auto& store = world().Require<platform::KeyValueStore>();
  // Without a stored count the sum starts from kStartingTickets, so the first ticket added to a
  // new profile stores 31.
  const int count = store.GetInt(GGLTICKET, kStartingTickets) + 1;
  store.SetInt(GGLTICKET, count);
  if (_textTicket) {
    _textTicket->SetText(std::to_string(count));
  }
}

void GGL_Manager::ExpendTicket() {
  auto& store = world().Require<platform::KeyValueStore>();
  // The count stops at 0. On a new profile the first finished card stores 29.
  const int count = std::max(store.GetInt(GGLTICKET, kStartingTickets) - 1, 0);
  store.SetInt(GGLTICKET, count);
  if (_textTicket) {
    _textTicket->SetText(std::to_string(count));
  }
}

int GGL_Manager::GetPlayTimes() const {
  return world().Require<platform::KeyValueStore>().GetInt(GGLTIMES, 0);
}

// AllIconShowed calls this before it reads the count, so the checks on the number of plays include
// the card just finished.
void GGL_Manager::AddPlayTimes() {
  auto& store = world().Require<platform::KeyValueStore>();
  store.SetInt(GGLTIMES, store.GetInt(GGLTIMES, 0) + 1);
}

// --- Panels ---

void GGL_Manager::ShowLock() {
  _isLock = true;
  isPointing_ = false;
  // While the board is locked OnFrame returns before its release branch, so the brush has to be
  // hidden here.
  if (platform::GameObject* brush = BrushObject()) {
    brush->SetActive(false);
  }
  SetActiveIfAny(_go_Lock, true);
}

void GGL_Manager::HideLock() {
  _isLock = false;
  SetActiveIfAny(_go_Lock, false);
  world().Require<platform::KeyValueStore>().SetInt(ISLOCK, 0);
  // The card that brought the lock may also have spent the last ticket. The no-ticket panel then
  // takes over and sets _isLock again.
  if (GetTicketNumber() <= 0) {
    ShowNoTicket();
  }
}

void GGL_Manager::ShowNoTicket() {
  _isLock = true;
  // A locked board reads no release, so a stroke under way ends here: otherwise the finger would
  // still count as down once the board opens again, and a mere hover would uncover cells.
  isPointing_ = false;
  SetActiveIfAny(_go_NoTicket, true);
}

void GGL_Manager::HideNoTicket() {
  _isLock = false;
  SetActiveIfAny(_go_NoTicket, false);
  if (!_isFingerShowed && GetTicketNumber() > 0 && !_isLock) {
    ShowFinger();
  }
}

void GGL_Manager::ShowReward() {
  SetActiveIfAny(_go_Reward, true);
  // A delayed show still pending from an earlier reward would bring the button back too soon, so
  // it is stopped and the full second starts anew.
  if (_delayActiveClose != 0) {
    world().StopRoutine(_delayActiveClose);
    _delayActiveClose = 0;
  }
  if (_btnReward) {
    _delayActiveClose = world().StartRoutine(*this, DelayActiveObj(_btnReward->gameObject().ref(), 1));
  }
}

// Hides the object, then shows it after `delay` seconds.
platform::Routine GGL_Manager::DelayActiveObj(platform::Ref<platform::GameObject> go, int delay) {
  if (go) {
    go->SetActive(false);
  }
  co_await platform::WaitSeconds(static_cast<float>(delay));
  // The object may be gone after the wait, so the Ref is tested again.
  if (go) {
    go->SetActive(true);
  }
  // Marks the routine as over, so the next ShowReward does not try to stop it.
  _delayActiveClose = 0;
}

void GGL_Manager::HideReward() {
  SetActiveIfAny(_go_Reward, false);
  const int played = GetPlayTimes();
  // Cards 5, 10, 15 and so on lock the board; 0 is excluded because 0 % 5 is also 0. The lock goes
  // before the ticket check, which HideLock makes up for once it opens.
  if (played != 0 && played % 5 == 0) {
    world().Require<platform::KeyValueStore>().SetInt(ISLOCK, 1);
    ShowLock();
  } else if (GetTicketNumber() <= 0) {
    ShowNoTicket();
  }
}

void GGL_Manager::ShowFinger() {
  _isFingerShowed = true;
  SetActiveIfAny(_go_Finger, true);
}

void GGL_Manager::HideFinger() {
  if (_go_Finger && _go_Finger->activeSelf()) {
    _go_Finger->SetActive(false);
  }
}

// Gives null when the brush component is not there, which callers test before they touch the
// object.
platform::GameObject* GGL_Manager::BrushObject() const {
  platform::TrailRenderer* brush = _brush.get();
  return brush != nullptr ? &brush->gameObject() : nullptr;
}

}  // namespace game
