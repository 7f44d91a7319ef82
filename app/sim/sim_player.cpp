#include "app/sim/sim_player.h"

#include <algorithm>
#include <cmath>

#include "app/common/game_session.h"
#include "game/dive/fish.h"
#include "game/dive/yugou.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"

namespace sim {

namespace {

// The controls a player knows, by what they do. Those of features not in the game yet are never on
// screen, and the rules for them simply never fire.
const ControlRole kStartDive{{"StartGame"}, {"GoFish", "gofish"}};
const ControlRole kCollect{{"ClickGetCoinButton"}, {"collectbutton"}};
const ControlRole kVideoCollect{{"DoubleHuode"}, {"getbutton"}};
const ControlRole kUpLine{{"UpLine"}, {}};
const ControlRole kUpHook{{"UpHook"}, {}};
const ControlRole kStaminaVideo{{"Jiatili"}, {}};
const ControlRole kOfflineVideo{{"UpFishLVx2"}, {}};
const ControlRole kOfflineCollect{{"UpFishLV"}, {}};
const ControlRole kCloseRate{{"CloseRate"}, {}};
const ControlRole kFloatingBottle{{"Dianle"}, {"savein"}};
const ControlRole kBottlePanel{{"TapPiaoliuping"}, {}};
const ControlRole kClaimCash{{"ZengjiaXianjin"}, {}};
const ControlRole kDecline{{"Nothank"}, {}};
const ControlRole kOpenScratch{{}, {"gglBtn"}};
const ControlRole kMoneyToggle{{}, {"biA", "biB"}};

constexpr double kCashMark = 19.5;
constexpr double kTokenMark = 4'500'000;
constexpr int kTopLine = 510;
constexpr int kToggleStrokes = 10;
// A player who finds nothing to do for this long closes the game.
constexpr int kGiveUpFrames = 60 * 60;
// However the session goes, a player is gone this long after meaning to leave.
constexpr double kOverrunFrames = 5 * 60 * 60;
// The first day starts at midnight; sessions fall in the policy's waking hours.
constexpr const char* kFirstDay = "2026-01-01T00:00:00";
constexpr int64_t kDaySeconds = 86'400;
// How long a player who chose the video waits for its button before collecting plainly.
constexpr int kVideoPatienceFrames = 3 * 60;
// Frames between two looks over the whole sea while steering (ten a second).
constexpr int kGlanceFrames = 6;
// Pixels a steering finger lets pass before it moves.
constexpr float kFingerSlack = 3;
constexpr float kScratchStep = 40;  // pixels between finger samples while scratching

}  // namespace

SimPlayer::SimPlayer(const Policy& policy, PlayerSetup setup)
    : policy_(policy),
      setup_(std::move(setup)),
      dice_(PlayerSeed(setup_.runSeed, static_cast<uint64_t>(setup_.index), 1)),
      thinkFrames_(std::max(1, static_cast<int>(std::lround(policy.thinkSeconds * 60)))) {}

SimPlayer::~SimPlayer() = default;

int SimPlayer::StoredInt(const char* key, int fallback) const {
  return session_->store()->GetInt(key, fallback);
}

double SimPlayer::StoredFloat(const char* key, double fallback) const {
  return session_->store()->GetFloat(key, static_cast<float>(fallback));
}

bool SimPlayer::Run(std::vector<DayRow>& days, PlayerRow& marks, const std::atomic<bool>& stop, PlayCounters* counters,
                    std::string& error) {
  counters_ = counters;
  app::SessionOptions options;
  options.inMemory = true;
  options.assetsDir = setup_.assetsDir;
  options.settingsPath = setup_.settingsPath;
  options.seed = PlayerSeed(setup_.runSeed, static_cast<uint64_t>(setup_.index), 0);
  options.clockMode = app::ClockMode::Manual;
  options.collectLog = false;
  platform::ParseIsoLocal(kFirstDay, options.clockStart);
  const int64_t firstDay = options.clockStart.seconds;
  session_ = std::make_unique<app::GameSession>(options);
  if (!session_->Start(error)) {
    return false;
  }
  if (setup_.startLineMetres > 0) {
    session_->store()->SetInt("linedistance", setup_.startLineMetres);
  }
  if (setup_.startHooks > 0) {
    session_->store()->SetInt("hooknumber", setup_.startHooks);
  }
  session_->ads().SetRewardedAvailable(policy_.videosAvailable);
  session_->ads().SetInterstitialFillRate(static_cast<float>(policy_.interstitialFill));
  marks_ = PlayerRow{setup_.index, {}};
  platform::ManualClock& clock = *session_->manualClock();

  for (day_ = 1; day_ <= setup_.days; ++day_) {
    today_ = DayRow{};
    today_.player = setup_.index;
    today_.day = day_;
    const int stageAtStart = StoredInt("stage", 0);
    const int64_t dayBase = firstDay + (day_ - 1) * kDaySeconds;

    const int sessions = dice_.Between(static_cast<int>(std::lround(policy_.sessionsPerDay.min)),
                                       static_cast<int>(std::lround(policy_.sessionsPerDay.max)));
    std::vector<int64_t> starts;
    for (int i = 0; i < sessions; ++i) {
      starts.push_back(static_cast<int64_t>(dice_.Uniform(policy_.dayStartHour * 3600.0, policy_.dayEndHour * 3600.0)));
    }
    std::sort(starts.begin(), starts.end());
    for (const int64_t start : starts) {
      // A session that ran long pushes the next one back: the player does not come back earlier.
      if (clock.Now().seconds < dayBase + start) {
        clock.Set({dayBase + start, 0});
      }
      const double seconds = dice_.Uniform(policy_.sessionMinutes.min, policy_.sessionMinutes.max) * 60;
      if (!PlaySession(seconds, stop, error)) {
        return false;
      }
    }

    today_.coins = StoredFloat("jinbi", 0);
    today_.cash = StoredFloat("xianjin", 0);
    today_.tokens = StoredFloat("daibi", 0);
    today_.line = StoredInt("linedistance", 30);
    today_.hooks = StoredInt("hooknumber", 3);
    today_.stamina = StoredInt("tili", 50);
    today_.dives = StoredInt("stage", 0) - stageAtStart;
    days.push_back(today_);
    if (clock.Now().seconds < dayBase + kDaySeconds) {
      clock.Set({dayBase + kDaySeconds, 0});
    }
  }
  marks = marks_;
  if (counters_ != nullptr) {
    counters_->players.fetch_add(1, std::memory_order_relaxed);
  }
  return true;
}

bool SimPlayer::PlaySession(double seconds, const std::atomic<bool>& stop, std::string& error) {
  if (!session_->Launch(error)) {
    return false;
  }
  platform::World* world = session_->world();
  screen_ = std::make_unique<Screen>(*world);
  const auto* hook = world->FindSingle<game::Yugou>();
  hook_ = hook != nullptr ? hook->gameObject().handle() : platform::ObjectHandle{};
  lastStage_ = StoredInt("stage", 0);
  steering_ = false;
  touches_.clear();
  toggles_ = 0;
  scratchTries_ = 0;
  idleFrames_ = 0;
  waitFrames_ = thinkFrames_;
  settlementChoice_.reset();
  const double untilFrame = seconds * 60;
  double frames = 0;

  while (session_->running()) {
    if (stop.load(std::memory_order_relaxed)) {
      session_->Quit();
      return false;
    }
    world = session_->world();
    if (session_->ads().onScreen().kind != platform::AdKind::None) {
      WatchAd();
    } else if (!touches_.empty()) {
      const Touch t = touches_.front();
      touches_.pop_front();
      if (t.kind == Touch::Up) {
        world->Require<platform::PointerInput>().QueuePointerUp();
      } else {
        world->Require<platform::PointerInput>().QueuePointer(t.kind == Touch::Down, t.x, t.y);
      }
    } else if (const platform::GameObject* h = world->Resolve(hook_); h != nullptr && h->activeInHierarchy()) {
      if (!steering_) {
        StartSteering();
      } else {
        Steer();
      }
    } else if (steering_) {
      steering_ = false;
      world->Require<platform::PointerInput>().QueuePointerUp();
    } else if (waitFrames_ > 0) {
      --waitFrames_;
    } else if (Decide(frames >= untilFrame) == Step::Leave || frames >= untilFrame + kOverrunFrames) {
      // A panel that never lets go (or a dive that never ends) does not keep a person forever.
      break;
    }
    RunFrame();
    ++frames;
  }
  session_->Quit();
  screen_.reset();
  return true;
}

void SimPlayer::RunFrame() {
  session_->RunFrame();
  today_.playSeconds += platform::World::kFrameSeconds;
  const int stage = StoredInt("stage", 0);
  if (stage != lastStage_) {
    if (counters_ != nullptr && stage > lastStage_) {
      counters_->dives.fetch_add(static_cast<uint64_t>(stage - lastStage_), std::memory_order_relaxed);
    }
    lastStage_ = stage;
  }
}

void SimPlayer::WatchAd() {
  platform::AdMediation& ads = session_->ads();
  platform::ManualClock& clock = *session_->manualClock();
  switch (ads.onScreen().kind) {
    case platform::AdKind::RewardedVideo:
      clock.AdvanceSeconds(policy_.videoSeconds);
      today_.playSeconds += policy_.videoSeconds;
      ++today_.videos;
      ads.Finish();
      break;
    case platform::AdKind::Interstitial:
      clock.AdvanceSeconds(policy_.interstitialSeconds);
      today_.playSeconds += policy_.interstitialSeconds;
      ++today_.interstitials;
      ads.Finish();
      break;
    default:
      ads.Close();
      break;
  }
}

SimPlayer::Step SimPlayer::Decide(bool timeUp) {
  Screen& screen = *screen_;
  screen.Refresh();
  NoteMarks();
  waitFrames_ = thinkFrames_;

  // Panels first: they lie over the main screen.
  // The settlement's video button comes up a moment after the panel: a player who means to watch
  // waits for it a little, then collects plainly.
  const platform::GameObject* video = screen.Find(kVideoCollect);
  const platform::GameObject* collect = screen.Find(kCollect);
  if (collect == nullptr && video == nullptr) {
    settlementChoice_.reset();
  } else {
    if (!settlementChoice_) {
      settlementChoice_ = dice_.Chance(policy_.VideoChance("settlement"));
      settlementWait_ = 0;
    }
    if (video != nullptr && (*settlementChoice_ || collect == nullptr)) {
      settlementChoice_.reset();
      Press(*video);
      return Step::Continue;
    }
    settlementWait_ += thinkFrames_;
    if (collect != nullptr && (!*settlementChoice_ || settlementWait_ > kVideoPatienceFrames)) {
      settlementChoice_.reset();
      Press(*collect);
      return Step::Continue;
    }
    return Step::Continue;
  }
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
  if (const platform::GameObject* rate = screen.Find(kCloseRate)) {
    Press(*rate);
    return Step::Continue;
  }
  const platform::GameObject* decline = screen.Find(kDecline);
  if (const platform::GameObject* claim = screen.Find(kClaimCash)) {
    if (policy_.claimsCash && dice_.Chance(policy_.VideoChance("cashClaim"))) {
      ++today_.cashClaims;
      Press(*claim);
      return Step::Continue;
    }
  }
  if (const platform::GameObject* panel = screen.Find(kBottlePanel); panel != nullptr && policy_.opensBottles) {
    Press(*panel);
    return Step::Continue;
  }
  if (decline != nullptr) {
    Press(*decline);
    return Step::Continue;
  }
  if (const platform::GameObject* bottle = screen.Find(kFloatingBottle); bottle != nullptr && policy_.opensBottles) {
    ++today_.bottles;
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

  // The scratch board, once open, is scratched over its whole face; the card's own buttons then
  // count as panels above.
  if (policy_.scratchesCards) {
    const auto* boardType = session_->world()->registry().Find("GGL_Manager");
    platform::Component* board = boardType != nullptr ? session_->world()->FindSingle(*boardType) : nullptr;
    const bool boardOpen = board != nullptr && board->gameObject().activeInHierarchy() &&
                           board->gameObject().GetComponent<platform::RectTransform>() != nullptr;
    if (boardOpen && !scratchedThisBoard_) {
      scratchedThisBoard_ = true;
      ++today_.cards;
      Scratch(board->gameObject());
      return Step::Continue;
    }
    if (!boardOpen) {
      scratchedThisBoard_ = false;
    }
    if (const platform::GameObject* open = screen.Find(kOpenScratch);
        open != nullptr && !boardOpen && scratchTries_ == 0 && StoredInt("ggl_ticket", 0) > 0) {
      ++scratchTries_;
      Press(*open);
      return Step::Continue;
    }
  }
  if (policy_.moneyMode == MoneyModeRoute::Toggle && toggles_ < kToggleStrokes && StoredInt("shiB", 0) != 1) {
    if (const platform::GameObject* toggle = screen.Find(kMoneyToggle)) {
      ++toggles_;
      Press(*toggle);
      return Step::Continue;
    }
  }

  // The shop: the prices on the two buttons, lit when the coins cover them.
  ShopOffer offer;
  offer.coins = StoredFloat("jinbi", 0);
  offer.lineMetres = StoredInt("linedistance", 30);
  offer.hooks = StoredInt("hooknumber", 3);
  const platform::GameObject* upLine = screen.Find(kUpLine);
  const platform::GameObject* upHook = screen.Find(kUpHook);
  const platform::GameObject* lineShown = session_->world()->Find("Canvas/Main/LineButton");
  const platform::GameObject* hookShown = session_->world()->Find("Canvas/Main/HookButton");
  if (lineShown != nullptr) {
    offer.lineCost = screen.NumberUnder(*lineShown, "Cost");
  }
  if (hookShown != nullptr) {
    offer.hookCost = screen.NumberUnder(*hookShown, "Cost");
  }
  switch (ChooseUpgrade(policy_, offer)) {
    case Upgrade::Line:
      if (upLine != nullptr) {
        Press(*upLine);
        return Step::Continue;
      }
      break;
    case Upgrade::Hooks:
      if (upHook != nullptr) {
        Press(*upHook);
        return Step::Continue;
      }
      break;
    case Upgrade::None:
      break;
  }

  if (const platform::GameObject* start = screen.Find(kStartDive)) {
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

void SimPlayer::Press(const platform::GameObject& control) {
  const std::optional<platform::Vec2> at = screen_->FingerPoint(control);
  if (!at) {
    return;
  }
  touches_.push_back({Touch::Down, at->x, at->y});
  touches_.push_back({Touch::Up, at->x, at->y});
}

void SimPlayer::Scratch(const platform::GameObject& board) {
  platform::Vec2 min;
  platform::Vec2 max;
  if (!screen_->ScreenRect(board, min, max)) {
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

void SimPlayer::StartSteering() {
  steering_ = true;
  riseSpeed_ = 12;
  framesSinceGlance_ = 0;
  fish_.clear();
  std::vector<game::Fish*> all;
  session_->world()->FindAll(all);
  for (const game::Fish* f : all) {
    fish_.push_back({f->gameObject().handle(), f, f->gameObject().GetComponent<platform::RectTransform>()});
  }
  target_ = fish_.size();
  // The finger goes down where the hook already is, so the hook does not jump.
  platform::World& world = *session_->world();
  const platform::GameObject* hook = world.Resolve(hook_);
  const float hookX = hook != nullptr ? hook->position().x : 0;
  fingerX_ = (hookX + platform::World::kCanvasWidth / 2) / platform::World::kCanvasWidth * world.screenWidth();
  world.Require<platform::PointerInput>().QueuePointer(true, fingerX_, world.screenHeight() / 4);
}

bool SimPlayer::Look(const Tracked& t, SeenFish& seen) const {
  const platform::GameObject* o = session_->world()->Resolve(t.handle);
  if (o == nullptr || !o->activeInHierarchy() || t.fish->beizhua || t.fish->type != game::Fish::fishType::fish) {
    return false;
  }
  // The fish's middle, as the eye sees it: the pivot may sit on its edge.
  platform::Vec3 at;
  if (t.rect != nullptr) {
    platform::Vec2 min;
    platform::Vec2 max;
    t.rect->WorldBounds(min, max);
    at = {(min.x + max.x) / 2, (min.y + max.y) / 2, 0};
  } else {
    at = o->position();
  }
  seen = {at.x, at.y, t.fish->price, t.fish->left};
  return true;
}

void SimPlayer::Steer() {
  platform::World& world = *session_->world();
  const platform::GameObject* hook = world.Resolve(hook_);
  if (hook == nullptr) {
    return;
  }
  const float hookY = hook->position().y;
  // The eye takes in the whole sea a few times a second and follows its chosen fish in between.
  SeenFish fish;
  const bool following = target_ < fish_.size() && Look(fish_[target_], fish);
  if (!following || ++framesSinceGlance_ >= kGlanceFrames) {
    framesSinceGlance_ = 0;
    seen_.clear();
    seenIndex_.clear();
    for (size_t i = 0; i < fish_.size(); ++i) {
      SeenFish f;
      if (Look(fish_[i], f)) {
        seen_.push_back(f);
        seenIndex_.push_back(i);
      }
    }
    const std::optional<size_t> best = ChooseTarget(hookY, seen_, policy_.lookAhead);
    if (!best) {
      target_ = fish_.size();
      return;
    }
    fish = seen_[*best];
    if (seenIndex_[*best] != target_) {
      target_ = seenIndex_[*best];
      framesOnTarget_ = 0;
      lastTargetY_ = fish.y;
      aimError_ = static_cast<float>(dice_.Normal(policy_.aimErrorPixels));
    }
  } else if (fish.y - hookY <= 0) {
    // Passed by: look for the next one at once.
    framesSinceGlance_ = kGlanceFrames;
  }
  if (lastTargetY_ > fish.y) {
    riseSpeed_ = lastTargetY_ - fish.y;
  }
  lastTargetY_ = fish.y;
  if (++framesOnTarget_ <= policy_.reactionFrames) {
    return;
  }
  const float x = MeetingX(fish, hookY, riseSpeed_);
  const float fingerX =
      (x + platform::World::kCanvasWidth / 2) / platform::World::kCanvasWidth * world.screenWidth() + aimError_;
  // A finger holds still over small differences rather than trembling after every pixel.
  if (std::fabs(fingerX - fingerX_) >= kFingerSlack) {
    fingerX_ = fingerX;
    world.Require<platform::PointerInput>().QueuePointer(false, fingerX, world.screenHeight() / 4);
  }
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
