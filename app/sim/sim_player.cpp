#include "app/sim/sim_player.h"

#include <algorithm>
#include <cmath>

#include "app/common/game_session.h"
#include "game/core/game_manager.h"
#include "game/dive/fish.h"
#include "game/dive/yugou.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"

namespace sim {

namespace {

// However the session goes, a player is gone this long after meaning to leave.
constexpr double kOverrunFrames = 5 * 60 * 60;
// The first day starts at midnight; sessions fall in the policy's waking hours.
constexpr const char* kFirstDay = "2026-01-01T00:00:00";
constexpr int64_t kDaySeconds = 86'400;
// Frames between two looks over the whole sea while steering (ten a second).
constexpr int kGlanceFrames = 6;
// Pixels a steering finger lets pass before it moves.
constexpr float kFingerSlack = 3;
constexpr int kGranted = 200;  // the variant check's answer that grants money mode

}  // namespace

// The dice and the frame count are set in the order the members are declared, so dice_ can read
// setup_ after the move, while the parameter `setup` is already emptied. Thinking time becomes
// frames at 60 a second, at least one: 0.5 seconds gives 30, and 0 gives 1.
SimPlayer::SimPlayer(const Policy& policy, PlayerSetup setup)
    : policy_(policy),
      setup_(std::move(setup)),
      dice_(PlayerSeed(setup_.runSeed, static_cast<uint64_t>(setup_.index), 1)),
      thinkFrames_(std::max(1, static_cast<int>(std::lround(policy.thinkSeconds * 60)))) {}

// Defined here because the header only forward-declares app::GameSession, and a unique_ptr needs
// the complete type to delete it.
SimPlayer::~SimPlayer() = default;

int SimPlayer::StoredInt(const char* key, int fallback) const {
  return session_->store()->GetInt(key, fallback);
}

double SimPlayer::StoredFloat(const char* key, double fallback) const {
  return session_->store()->GetFloat(key, static_cast<float>(fallback));
}

// Appends a row to `days` as each day ends, so a false return can leave finished days in it;
// `marks` is written only after the last day. `counters` may be null.
bool SimPlayer::Run(std::vector<DayRow>& days, PlayerRow& marks, const std::atomic<bool>& stop, PlayCounters* counters,
                    std::string& error) {
  counters_ = counters;
  app::SessionOptions options;
  options.inMemory = true;
  options.assetsDir = setup_.assetsDir;
  options.settingsPath = setup_.settingsPath;
  // Stream 0 feeds the game and stream 1 the player's dice, so an extra draw by the player does
  // not shift the game's own numbers.
  options.seed = PlayerSeed(setup_.runSeed, static_cast<uint64_t>(setup_.index), 0);
  options.clockMode = app::ClockMode::Manual;
  options.collectLog = false;
  platform::ParseIsoLocal(kFirstDay, options.clockStart);
  const int64_t firstDay = options.clockStart.seconds;
  session_ = std::make_unique<app::GameSession>(options);
  if (!session_->Start(error)) {
    return false;
  }
  // These go into the store after Start and before the first launch, so the first session already
  // plays with them.
  if (setup_.startLineMetres > 0) {
    session_->store()->SetInt("linedistance", setup_.startLineMetres);
  }
  if (setup_.startHooks > 0) {
    session_->store()->SetInt("hooknumber", setup_.startHooks);
  }
  session_->ads().SetRewardedAvailable(policy_.videosAvailable);
  session_->ads().SetInterstitialFillRate(static_cast<float>(policy_.interstitialFill));
  if (policy_.moneyMode == MoneyModeRoute::Check && session_->scriptedWeb() != nullptr) {
    // The variant check's server grants money mode, answering every start's request this late.
    session_->scriptedWeb()->SetReply(kGranted, policy_.variantAnswerSeconds);
  }
  marks_ = PlayerRow{setup_.index, {}};
  platform::ManualClock& clock = *session_->manualClock();

  for (day_ = 1; day_ <= setup_.days; ++day_) {
    today_ = DayRow{};
    today_.player = setup_.index;
    today_.day = day_;
    const int stageAtStart = StoredInt("stage", 0);
    // Cards as the game counts them: one for each card uncovered all over.
    const int cardsAtStart = StoredInt("ggl_times", 0);
    // Each day is counted from the fixed first midnight, not from the clock, so a late session
    // cannot shift later days: day 3 begins 172,800 seconds after firstDay.
    const int64_t dayBase = firstDay + (day_ - 1) * kDaySeconds;

    // The policy's bounds are rounded to whole sessions before the draw, so 1.6 to 3.2 means 2 or
    // 3. With no sessions drawn, the day still gets its row.
    const int sessions = dice_.Between(static_cast<int>(std::lround(policy_.sessionsPerDay.min)),
                                       static_cast<int>(std::lround(policy_.sessionsPerDay.max)));
    std::vector<int64_t> starts;
    for (int i = 0; i < sessions; ++i) {
      starts.push_back(static_cast<int64_t>(dice_.Uniform(policy_.dayStartHour * 3600.0, policy_.dayEndHour * 3600.0)));
    }
    // The start times are drawn independently, so they come out in no order. The loop below only
    // moves the clock forward and needs them rising.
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

    // Balances are read as they stand at the end of the day, with the fallback used when the key
    // is not in the store. Dives and cards come from running totals, so the value from the morning
    // is subtracted: stage 12 at the start and 17 now makes 5 dives.
    today_.coins = StoredFloat("jinbi", 0);
    today_.cash = StoredFloat("xianjin", 0);
    today_.tokens = StoredFloat("daibi", 0);
    today_.line = StoredInt("linedistance", 30);
    today_.hooks = StoredInt("hooknumber", 3);
    today_.stamina = StoredInt("tili", 50);
    today_.dives = StoredInt("stage", 0) - stageAtStart;
    today_.cards = StoredInt("ggl_times", 0) - cardsAtStart;
    days.push_back(today_);
    // Moves on to the next midnight, unless a session ran past it; then the clock stays where it
    // is, since time must not run backwards.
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
  prizeChoice_.reset();
  cashChoice_.reset();
  cashCounted_ = false;
  tappedBottle_ = {};
  scratched_ = false;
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
        StartSteering(*h);
      } else {
        Steer(*h);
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
  CountDives();
  session_->Quit();
  screen_.reset();
  return true;
}

void SimPlayer::RunFrame() {
  session_->RunFrame();
  today_.playSeconds += platform::World::kFrameSeconds;
}

void SimPlayer::CountDives() {
  const int stage = StoredInt("stage", 0);
  if (counters_ != nullptr && stage > lastStage_) {
    counters_->dives.fetch_add(static_cast<uint64_t>(stage - lastStage_), std::memory_order_relaxed);
  }
  lastStage_ = stage;
}

// The clock jumps over the ad rather than running frames through it, and does so before Finish, so
// whatever Finish sets off sees the time after the ad.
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
      // Other kinds of ad are closed at once: they take no time and are not counted.
      ads.Close();
      break;
  }
}

void SimPlayer::StartSteering(const platform::GameObject& hook) {
  CountDives();
  steering_ = true;
  riseSpeed_ = 12;
  framesSinceGlance_ = 0;
  fish_.clear();
  std::vector<game::Fish*> all;
  session_->world()->FindAll(all);
  for (const game::Fish* f : all) {
    // A ticket or a starfish is caught only by the way: no glance needs to look at it.
    if (f->type == game::Fish::fishType::fish) {
      fish_.push_back({f->gameObject().handle(), f, f->gameObject().GetComponent<platform::RectTransform>()});
    }
  }
  // A player who opened the floating bottle knows it waits near the bottom and goes for it.
  const auto* manager = session_->world()->FindSingle<game::GameManager>();
  if (const platform::GameObject* bottle = manager != nullptr ? manager->shuixiaping.get() : nullptr;
      bottle != nullptr && policy_.opensBottles && bottle->activeInHierarchy()) {
    fish_.push_back({bottle->handle(), nullptr, bottle->GetComponent<platform::RectTransform>()});
  }
  memory_.Forget(fish_.size());
  const platform::GameObject* layer = manager != nullptr ? manager->fishParent.get() : nullptr;
  seaLayer_ = layer != nullptr ? layer->handle() : platform::ObjectHandle{};
  target_ = fish_.size();
  // The finger goes down where the hook already is, so the hook does not jump.
  platform::World& world = *session_->world();
  fingerX_ =
      (hook.position().x + platform::World::kCanvasWidth / 2) / platform::World::kCanvasWidth * world.screenWidth();
  world.Require<platform::PointerInput>().QueuePointer(true, fingerX_, world.screenHeight() / 4);
}

bool SimPlayer::Catchable(const Tracked& t, const platform::GameObject* o) {
  return o != nullptr && o->activeInHierarchy() && !t.fish->beizhua() && t.fish->type == game::Fish::fishType::fish;
}

SeenFish SimPlayer::Measure(const Tracked& t, const platform::GameObject& o) {
  // The fish's middle, as the eye sees it: the pivot may sit on its edge.
  platform::Vec3 at;
  if (t.rect != nullptr) {
    platform::Vec2 min;
    platform::Vec2 max;
    t.rect->WorldBounds(min, max);
    at = {(min.x + max.x) / 2, (min.y + max.y) / 2, 0};
  } else {
    at = o.position();
  }
  // Read after the look at its place, which has brought the fish's heading up to date.
  return {at.x, at.y, t.fish->price, t.fish->left};
}

bool SimPlayer::Look(const Tracked& t, SeenFish& seen) const {
  if (t.fish == nullptr) {
    return LookAtBottle(t, seen);
  }
  const platform::GameObject* o = session_->world()->Resolve(t.handle);
  if (!Catchable(t, o)) {
    return false;
  }
  seen = Measure(t, *o);
  return true;
}

// On false, `seen` is left alone. `last` changes only after a full measurement on a rigid sea, so
// a skipped fish keeps the height and sea position from when it was really measured, and later
// glances reckon from those.
bool SimPlayer::Glance(const Tracked& t, Sighting& last, SeenFish& seen, const SeaState& sea, float hookY) const {
  if (t.fish == nullptr) {
    return LookAtBottle(t, seen);
  }
  const platform::GameObject* o = session_->world()->Resolve(t.handle);
  if (!Catchable(t, o)) {
    return false;
  }
  // Remembering works only for direct children of a rigid layer, whose movement can be told from
  // the layer's own. Others are measured every time they are looked at and leave no sighting.
  if (!sea.rigid || t.rect == nullptr || o->parent() != sea.layer) {
    seen = Measure(t, *o);
    return true;
  }
  const HeightKey key = FishHeightKey(*o, *t.rect, sea.scaleY);
  if (SurelyOutOfReach(last, key, sea.y, hookY, policy_.lookAhead)) {
    // Not in reach, so not a fish the player would choose: the same as not seen.
    return false;
  }
  seen = Measure(t, *o);
  last = {true, key, seen.y, sea.y};
  return true;
}

std::optional<SimPlayer::Glimpse> SimPlayer::GlanceOverSea(float hookY) {
  SeaState sea;
  sea.layer = session_->world()->Resolve(seaLayer_);
  sea.rigid = sea.layer != nullptr && SeaHeight(*sea.layer, sea.y, sea.scaleY);
  std::optional<Glimpse> best;
  LookOverSea(memory_.ToLookAt(sea.rigid, sea.y, sea.scaleY, hookY, policy_.lookAhead), sea, hookY, best);
  memory_.EndGlance();
  return best;
}

void SimPlayer::LookOverSea(const SeaMemory::ToLook& toLook, const SeaState& sea, float hookY,
                            std::optional<Glimpse>& best) {
  // What was never seen is looked at now, so that it is remembered. Of the fish seen before, the
  // dearest are looked at first: once one is in reach, a fish worth less cannot be chosen and is
  // passed over (its memory holds, as it does for the fish far off), and so is one caught or gone
  // since, which the look finds.
  seenBefore_.clear();
  // The fish near the hook are all remembered; they are taken before any look refiles one.
  for (const SeaMemory::Height& h : toLook.near) {
    seenBefore_.push_back({fish_[h.index].fish->price, h.index});
  }
  for (const uint32_t i : toLook.unfiled) {
    if (!memory_.sighting(i).valid) {
      GlanceAt(i, sea, hookY, best);
    } else {
      seenBefore_.push_back({fish_[i].fish->price, i});  // only a fish is remembered
    }
  }
  std::sort(seenBefore_.begin(), seenBefore_.end(), [](const Remembered& a, const Remembered& b) {
    return a.price != b.price ? a.price > b.price : a.index < b.index;
  });
  for (const Remembered& r : seenBefore_) {
    if (best && r.price < best->fish.price) {
      break;
    }
    GlanceAt(r.index, sea, hookY, best);
  }
}

void SimPlayer::GlanceAt(uint32_t i, const SeaState& sea, float hookY, std::optional<Glimpse>& best) {
  SeenFish f;
  if (Glance(fish_[i], memory_.sighting(i), f, sea, hookY) && InReach(hookY, f, policy_.lookAhead) &&
      (!best || Preferred(hookY, f, best->fish) || (!Preferred(hookY, best->fish, f) && i < best->index))) {
    best = Glimpse{i, f};
  }
  memory_.Looked(i);
}

void SimPlayer::CheckGlance(const std::optional<Glimpse>& best, float hookY) {
  std::vector<SeenFish> seen;
  std::vector<size_t> seenIndex;
  for (size_t i = 0; i < fish_.size(); ++i) {
    SeenFish f;
    if (Look(fish_[i], f)) {
      seen.push_back(f);
      seenIndex.push_back(i);
    }
  }
  const std::optional<size_t> longWay = ChooseTarget(hookY, seen, policy_.lookAhead);
  const bool same = best.has_value() == longWay.has_value() &&
                    (!best || (best->index == seenIndex[*longWay] && best->fish == seen[*longWay]));
  glancesDiffering_ += same ? 0 : 1;
}

bool SimPlayer::LookAtBottle(const Tracked& t, SeenFish& seen) const {
  const platform::GameObject* o = session_->world()->Resolve(t.handle);
  const platform::GameObject* hook = session_->world()->Resolve(hook_);
  const auto* yugou = hook != nullptr ? hook->GetComponent<game::Yugou>() : nullptr;
  if (o == nullptr || t.rect == nullptr || !o->activeInHierarchy() || yugou == nullptr) {
    return false;
  }
  if (std::any_of(yugou->beizhua.begin(), yugou->beizhua.end(), [o](const auto& c) { return c.get() == o; })) {
    return false;  // on the hook already
  }
  platform::Vec2 min;
  platform::Vec2 max;
  t.rect->WorldBounds(min, max);
  seen = {(min.x + max.x) / 2, (min.y + max.y) / 2, kBottleWorth, true, false};
  return true;
}

void SimPlayer::Steer(const platform::GameObject& hook) {
  platform::World& world = *session_->world();
  const float hookY = hook.position().y;
  // The eye takes in the whole sea a few times a second and follows its chosen fish in between. A
  // glance chooses afresh, so on its frame the chosen fish is not followed first.
  SeenFish fish;
  const bool glanceDue = ++framesSinceGlance_ >= kGlanceFrames;
  if (glanceDue || target_ >= fish_.size() || !Look(fish_[target_], fish)) {
    framesSinceGlance_ = 0;
    const std::optional<Glimpse> best = GlanceOverSea(hookY);
    if (setup_.checkGlances) {
      CheckGlance(best, hookY);
    }
    if (!best) {
      target_ = fish_.size();
      return;
    }
    fish = best->fish;
    if (best->index != target_) {
      target_ = best->index;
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

}  // namespace sim
