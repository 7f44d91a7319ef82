/*
 * Boots the game's main scene on services the session owns, drives it into the ascent, then hands
 * it to a benchmark one frame at a time. The constructor has to finish first, because it finds the
 * game manager through which the other methods reach the hook, the view and the sea. Time and the
 * world move only in Frame, so every helper that needs the game to react goes through it.
 */
#include "bench/dive/dive_session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/dive/dive_rules.h"
#include "game/dive/fish.h"
#include "game/dive/yugou.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/platform_types.h"
#include "platform/scene/type_registry.h"

namespace bench {

namespace {

constexpr int kLine = 510;
constexpr int kHooks = 51;
constexpr int kSettleFrames = 700;

// Built on the first call and then shared by every session, so a benchmark that makes a new
// session per iteration registers the types once.
const platform::TypeRegistry& Registry() {
  static const platform::TypeRegistry registry = [] {
    platform::TypeRegistry r;
    platform::RegisterEngineTypes(r);
    game::RegisterGameTypes(r);
    return r;
  }();
  return registry;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_dive: %s\n", why.c_str());
  std::exit(2);
}

}  // namespace

DiveSession::DiveSession(Sea sea)
    : assets_(HC_ASSETS_DIR), loader_(assets_, Registry(), log_), world_(Registry(), log_) {
  world_.SetService<platform::KeyValueStore>(&store_);
  world_.SetService<platform::Clock>(&clock_);
  world_.SetService<platform::Random>(&random_);
  world_.SetService<platform::AssetFolder>(&assets_);
  world_.SetService<game::GameSettings>(&settings_);
  world_.SetService<platform::AudioOutput>(&audio_);
  world_.SetTemplateSource(&loader_);
  // The line and hook counts go into the store before the scene loads, so nothing in the scene can
  // run against an empty profile.
  store_.SetInt("linedistance", kLine);
  store_.SetInt("hooknumber", kHooks);

  std::string error;
  if (!loader_.LoadScene(world_, "scenes/main.json", error)) {
    Fail(error);
  }
  world_.RunStartPhase();
  Frame();
  gm_ = game::FindGameManager(world_);
  if (gm_ == nullptr || !gm_->yg) {
    Fail("the main scene has no GameManager with its hook");
  }
  gm_->StartGame();
  // The flag turns true inside a frame, so the loop leaves the session on the first frame of the
  // ascent.
  while (!gm_->start) {
    Frame();
  }
  if (sea == Sea::FullHook) {
    FillHook();
  } else if (sea == Sea::Empty) {
    ClearSea();
  }
}

void DiveSession::Frame() {
  clock_.AdvanceSeconds(platform::World::kFrameSeconds);
  world_.RunFrame();
}

void DiveSession::Settle() {
  for (int i = 0; i < kSettleFrames; ++i) {
    Frame();
    KeepDiving();
  }
}

void DiveSession::KeepDiving() {
  platform::GameObject* view = gm_->mainCam.get();
  if (view->localPosition().y < 2000) {
    view->SetLocalPosition({0, static_cast<float>(game::dive::DiveDepth(kLine)), 0});
  }
}

void DiveSession::SweepFinger() {
  // Across the whole width and back about every four seconds.
  const double phase = static_cast<double>(sweepFrame_++) * 0.025;
  // The sine keeps x between 0.05 and 0.95 of the width, and one full sweep takes 2π / 0.025,
  // about 251 calls.
  const auto x = static_cast<float>(world_.screenWidth() * (0.5 + 0.45 * std::sin(phase)));
  pointer_.QueuePointer(true, x, world_.screenHeight() * 0.3F);
}

bool DiveSession::PutFishOnHook() {
  game::Yugou* hook = gm_->yg.get();
  if (hook->number >= gm_->HookNumber()) {
    return false;
  }
  for (platform::GameObject* fish : gm_->fishParent->children()) {
    const auto* f = fish->GetComponent<game::Fish>();
    // A fish already marked for destruction stays in the list until the frame ends, so it is
    // skipped here.
    if (f != nullptr && !f->beizhua() && f->type == game::Fish::fishType::fish && !fish->destroyed()) {
      fish->SetPosition(hook->gameObject().position());
      return true;
    }
  }
  return false;
}

void DiveSession::RiseToSurface() {
  platform::GameObject* view = gm_->mainCam.get();
  view->SetLocalPosition({0, game::dive::kSurfaceOffset + 1, 0});
}

void DiveSession::LoadSettlementTemplates() {
  // Built without hooks and gone at the end of the next frame: only the cached description stays.
  if (platform::GameObject* popup = loader_.BuildTemplate(world_, "jinbi")) {
    world_.Destroy(*popup);
  }
  // Call this before RiseToSurface: with the view already raised, this frame would start the
  // settlement itself.
  Frame();
}

bool DiveSession::ascending() const {
  return gm_->start;
}
size_t DiveSession::fishCount() const {
  return gm_->fishParent->children().size();
}
size_t DiveSession::bubbleCount() const {
  return gm_->seaParent->children().size();
}
int DiveSession::caught() const {
  return gm_->yg->number;
}

void DiveSession::FillHook() {
  game::Yugou* hook = gm_->yg.get();
  // Loops over a copy, since a catch may change the layer's list of children.
  for (platform::GameObject* fish : std::vector<platform::GameObject*>(gm_->fishParent->children())) {
    if (hook->number >= gm_->HookNumber()) {
      break;
    }
    if (auto* box = fish->GetComponent<platform::BoxCollider2D>()) {
      hook->OnTriggerEnter(*box);
    }
  }
}

void DiveSession::ClearSea() {
  for (platform::GameObject* layer : {gm_->fishParent.get(), gm_->seaParent.get()}) {
    // Destroy leaves the list alone until the frame ends, so no copy is needed.
    for (platform::GameObject* child : layer->children()) {
      world_.Destroy(*child);
    }
  }
  // The destroys land at the end of this frame, after its trigger pass may have caught a fish that
  // is going; the catch is emptied once the sea is gone, so nothing doomed stays on the hook.
  Frame();
  gm_->yg->InitBeizhua();
  gm_->yg->number = 0;
}

}  // namespace bench
