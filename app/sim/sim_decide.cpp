// What a simulated player does between dives: which panel it answers, what it buys, when it
// scratches, opens a bottle or leaves. Everything goes through the controls a person sees.
#include <algorithm>

#include "app/common/game_session.h"
#include "app/sim/sim_player.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace sim {

namespace {

// The controls a player knows, by what they do. Those of features not in the game yet are never on
// screen, and the rules for them simply never fire.
const ControlRole kStartDive{{"StartGame"}, {"GoFish", "gofish"}, {}};
const ControlRole kCollect{{"ClickGetCoinButton"}, {"collectbutton"}, {}};
const ControlRole kVideoCollect{{"DoubleHuode"}, {"getbutton"}, {}};
const ControlRole kUpLine{{"UpLine"}, {}, {}};
const ControlRole kUpHook{{"UpHook"}, {}, {}};
const ControlRole kStaminaVideo{{"Jiatili"}, {}, {}};
const ControlRole kOfflineVideo{{"UpFishLVx2"}, {}, {}};
const ControlRole kOfflineCollect{{"UpFishLV"}, {}, {}};
const ControlRole kCloseRate{{"CloseRate"}, {}, {}};
const ControlRole kFloatingBottle{{"Dianle"}, {"savein"}, {}};
const ControlRole kBottlePanel{{"TapPiaoliuping"}, {}, {}};
const ControlRole kClaimCash{{"ZengjiaXianjin"}, {}, {}};
const ControlRole kDecline{{"Nothank"}, {}, {}};
const ControlRole kOpenScratch{{"SetGGL"}, {"gglBtn"}, {}};
const ControlRole kMoneyToggle{{}, {"biA", "biB"}, {}};
// The money-mode welcome: the gift panel's button only closes the panel; the wallet hint's button
// hands the tutorial on.
const ControlRole kCloseGift{{}, {}, {"FirstTimeGive"}};
const ControlRole kCloseWalletHint{{"CloseWalletInTutoring"}, {}, {}};

constexpr double kCashMark = 19.5;
constexpr double kTokenMark = 4'500'000;
constexpr int kTopLine = 510;
constexpr int kToggleStrokes = 10;
// A fresh profile holds this many scratch tickets before anything is saved.
constexpr int kFirstTickets = 30;
// The free cash claims of a fresh profile.
constexpr int kFirstFreeClaims = 3;
// A player who finds nothing to do for this long closes the game.
constexpr int kGiveUpFrames = 60 * 60;
// How long a player who chose the video waits for its button before collecting plainly.
constexpr int kVideoPatienceFrames = 3 * 60;
constexpr float kScratchStep = 40;  // pixels between finger samples while scratching

}  // namespace

SimPlayer::Step SimPlayer::Decide(bool timeUp) {
  Screen& screen = *screen_;
  screen.Refresh();
  NoteMarks();
  waitFrames_ = thinkFrames_;
  if (const platform::GameObject* tapped = session_->world()->Resolve(tappedBottle_);
      tapped == nullptr || !tapped->activeInHierarchy()) {
    // The bottle that was tapped has sunk out of sight; the next one on the surface is a new one.
    tappedBottle_ = {};
  }

  // Panels first: they lie over the main screen.
  // The settlement's video button comes up a moment after the panel: a player who means to watch
  // waits for it a little, then collects plainly.
  const platform::GameObject* video = screen.Find(kVideoCollect);
  const platform::GameObject* collect = screen.Find(kCollect);
  if (collect != nullptr || video != nullptr) {
    return ChooseVideoOrPlain("settlement", video, collect, settlementChoice_);
  }
  settlementChoice_.reset();
  const platform::GameObject* offlineVideo = screen.Find(kOfflineVideo);
  const platform::GameObject* offlineCollect = screen.Find(kOfflineCollect);
  if (offlineVideo != nullptr && (offlineCollect == nullptr || dice_.Chance(policy_.VideoChance("offline")))) {
    Press(*offlineVideo);
    return Step::Continue;
  }
  if (offlineCollect != nullptr) {
    Press(*offlineCollect);
    return Step::Continue;
  }
  for (const ControlRole* close : {&kCloseRate, &kCloseGift, &kCloseWalletHint}) {
    if (const platform::GameObject* c = screen.Find(*close)) {
      Press(*c);
      return Step::Continue;
    }
  }
  if (const platform::GameObject* claim = screen.Find(kClaimCash)) {
    return ClaimCash(*claim);
  }
  if (const platform::GameObject* panel = screen.Find(kBottlePanel)) {
    // The caught bottle's cash comes on a panel that only a claim closes: a player who will not pay
    // its price (a video, once the free claims are spent) says no to the bottle instead.
    if (!cashChoice_) {
      cashChoice_ = policy_.opensBottles && WantsCash();
    }
    const platform::GameObject* decline = screen.Find(kDecline);
    if (*cashChoice_ || decline == nullptr) {
      Press(*panel);
    } else {
      cashChoice_.reset();
      Press(*decline);
    }
    return Step::Continue;
  }
  cashChoice_.reset();
  cashCounted_ = false;
  if (const std::optional<Step> onBoard = PlayBoard(timeUp)) {
    return *onBoard;
  }
  if (const platform::GameObject* bottle = screen.Find(kFloatingBottle);
      bottle != nullptr && policy_.opensBottles && tappedBottle_ == platform::ObjectHandle{}) {
    // One tap: the bottle jumps and sinks, and a person watches it go rather than tapping again.
    ++today_.bottles;
    tappedBottle_ = bottle->handle();
    Press(*bottle);
    return Step::Continue;
  }
  if (const platform::GameObject* topUp = screen.Find(kStaminaVideo);
      topUp != nullptr && StoredInt("tili", 50) == 0 && dice_.Chance(policy_.VideoChance("stamina"))) {
    Press(*topUp);
    return Step::Continue;
  }
  if (timeUp) {
    return Step::Leave;
  }

  // The scratch card's first ticket locks the start button until the scratch button, which the
  // hint points at, is pressed: even a player who never scratches presses it to dive again.
  const platform::GameObject* start = screen.Find(kStartDive);
  const platform::GameObject* openScratch = screen.Find(kOpenScratch);
  if (openScratch != nullptr && start == nullptr && StartLocked()) {
    Press(*openScratch);
    return Step::Continue;
  }
  if (openScratch != nullptr && policy_.scratchesCards && scratchTries_ == 0 &&
      StoredInt("ggl_ticket", kFirstTickets) > 0) {
    ++scratchTries_;
    Press(*openScratch);
    return Step::Continue;
  }
  if (policy_.moneyMode == MoneyModeRoute::Toggle && toggles_ < kToggleStrokes && StoredInt("shiB", 0) != 1) {
    if (const platform::GameObject* toggle = screen.Find(kMoneyToggle)) {
      ++toggles_;
      Press(*toggle);
      return Step::Continue;
    }
  }
  if (Buy()) {
    return Step::Continue;
  }
  if (start != nullptr) {
    if (StoredInt("tili", 50) <= 0) {
      return Step::Leave;
    }
    idleFrames_ = 0;
    Press(*start);
    return Step::Continue;
  }
  idleFrames_ += thinkFrames_;
  return idleFrames_ >= kGiveUpFrames ? Step::Leave : Step::Continue;
}

SimPlayer::Step SimPlayer::ChooseVideoOrPlain(const char* offer, const platform::GameObject* video,
                                              const platform::GameObject* plain, std::optional<bool>& choice) {
  if (!choice) {
    choice = dice_.Chance(policy_.VideoChance(offer));
    videoWait_ = 0;
  }
  if (video != nullptr && (*choice || plain == nullptr)) {
    choice.reset();
    Press(*video);
    return Step::Continue;
  }
  videoWait_ += thinkFrames_;
  if (plain != nullptr && (!*choice || videoWait_ > kVideoPatienceFrames)) {
    choice.reset();
    Press(*plain);
  }
  return Step::Continue;
}

SimPlayer::Step SimPlayer::ClaimCash(const platform::GameObject& claim) {
  // The first claims are free and everyone takes them; later ones play a video first. The panel has
  // no other way out, so a player who will not watch closes the game.
  if (!cashChoice_) {
    cashChoice_ = WantsCash();
  }
  if (!*cashChoice_) {
    return Step::Leave;
  }
  if (!cashCounted_) {
    cashCounted_ = true;
    ++today_.cashClaims;
  }
  Press(claim);
  return Step::Continue;
}

bool SimPlayer::WantsCash() {
  const bool free = StoredInt("pzTimes", kFirstFreeClaims) > 0;
  return policy_.claimsCash && (free || dice_.Chance(policy_.VideoChance("cashClaim")));
}

std::optional<SimPlayer::Step> SimPlayer::PlayBoard(bool timeUp) {
  const auto* boardType = session_->world()->registry().Find("GGL_Manager");
  const platform::Component* board = boardType != nullptr ? session_->world()->FindSingle(*boardType) : nullptr;
  const platform::GameObject* face = board != nullptr ? board->gameObject().Find("BG") : nullptr;
  if (face == nullptr || !face->activeInHierarchy()) {
    scratched_ = false;
    return std::nullopt;
  }
  if (timeUp) {
    return Step::Leave;
  }
  const Screen& screen = *screen_;
  auto shown = [face](const char* path) {
    const platform::GameObject* o = face->Find(path);
    return o != nullptr && o->activeInHierarchy();
  };
  platform::GameObject* back = screen.Pressable(face->Find("Btn_Back"));
  auto leave = [&]() {
    if (back != nullptr) {
      Press(*back);
    }
    return Step::Continue;
  };
  if (shown("Reward")) {
    return ChooseVideoOrPlain("scratchDouble", screen.Pressable(face->Find("Reward/BG/btn_Double")),
                              screen.Pressable(face->Find("Reward/BG/btn_Close")), prizeChoice_);
  }
  prizeChoice_.reset();
  for (const auto& [panel, offer] :
       {std::pair{"Icons/Lock", "scratchLock"}, std::pair{"Icons/NoTicket", "scratchTicket"}}) {
    if (!shown(panel)) {
      continue;
    }
    platform::GameObject* video = screen.Pressable(face->Find(std::string(panel) + "/btn_Lock"));
    if (policy_.scratchesCards && video != nullptr && dice_.Chance(policy_.VideoChance(offer))) {
      Press(*video);
      return Step::Continue;
    }
    return leave();
  }
  // A card scratched all over that brought nothing new (no ticket spent) is finished already: the
  // player goes back, as after its last card.
  const int tickets = StoredInt("ggl_ticket", kFirstTickets);
  if (!policy_.scratchesCards || (scratched_ && tickets == ticketsAtScratch_)) {
    return leave();
  }
  const platform::GameObject* cover = face->Find("Icons/MaskImage");
  if (cover == nullptr) {
    return leave();
  }
  scratched_ = true;
  ticketsAtScratch_ = tickets;
  Scratch(*cover);
  return Step::Continue;
}

bool SimPlayer::StartLocked() const {
  const platform::GameObject* start = session_->world()->Find("Canvas/Main/gofish");
  const auto* button = start != nullptr ? start->GetComponent<platform::Button>() : nullptr;
  return button != nullptr && start->activeInHierarchy() && !button->interactable;
}

bool SimPlayer::Buy() {
  // The shop: the prices on the two buttons, lit when the coins cover them.
  const Screen& screen = *screen_;
  ShopOffer offer;
  offer.coins = StoredFloat("jinbi", 0);
  offer.lineMetres = StoredInt("linedistance", 30);
  offer.hooks = StoredInt("hooknumber", 3);
  const platform::GameObject* lineShown = session_->world()->Find("Canvas/Main/LineButton");
  const platform::GameObject* hookShown = session_->world()->Find("Canvas/Main/HookButton");
  if (lineShown != nullptr) {
    offer.lineCost = screen.NumberUnder(*lineShown, "Cost");
  }
  if (hookShown != nullptr) {
    offer.hookCost = screen.NumberUnder(*hookShown, "Cost");
  }
  const platform::GameObject* control = nullptr;
  switch (ChooseUpgrade(policy_, offer)) {
    case Upgrade::Line:
      control = screen.Find(kUpLine);
      break;
    case Upgrade::Hooks:
      control = screen.Find(kUpHook);
      break;
    case Upgrade::None:
      break;
  }
  if (control == nullptr) {
    return false;
  }
  Press(*control);
  return true;
}

void SimPlayer::Press(const platform::GameObject& control) {
  const std::optional<platform::Vec2> at = screen_->FingerPoint(control);
  if (!at) {
    return;
  }
  touches_.push_back({Touch::Down, at->x, at->y});
  touches_.push_back({Touch::Up, at->x, at->y});
}

void SimPlayer::Scratch(const platform::GameObject& cover) {
  platform::Vec2 min;
  platform::Vec2 max;
  if (!screen_->ScreenRect(cover, min, max)) {
    return;
  }
  // Back and forth over the card, row by row, the way a thumb clears it.
  bool rightwards = true;
  touches_.push_back({Touch::Down, min.x, max.y});
  for (float y = max.y; y >= min.y; y -= kScratchStep) {
    for (float x = min.x; x <= max.x; x += kScratchStep) {
      touches_.push_back({Touch::Move, rightwards ? x : max.x - (x - min.x), y});
    }
    rightwards = !rightwards;
  }
  touches_.push_back({Touch::Up, min.x, min.y});
}

void SimPlayer::NoteMarks() {
  const int stage = StoredInt("stage", 0);
  const int line = StoredInt("linedistance", 30);
  const int hooks = StoredInt("hooknumber", 3);
  const std::array<bool, kMarkCount> reached = {line > 30 || hooks > 3, line >= kTopLine,
                                                StoredFloat("xianjin", 0) >= kCashMark,
                                                StoredFloat("daibi", 0) >= kTokenMark};
  for (int m = 0; m < kMarkCount; ++m) {
    if (reached[m] && !marks_.marks[m]) {
      marks_.marks[m] = MarkReached{stage, day_};
    }
  }
}

}  // namespace sim
