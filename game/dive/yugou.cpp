#include "game/dive/yugou.h"

#include <algorithm>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/sound_mgr.h"
#include "game/dive/dive_rules.h"
#include "game/dive/fish.h"
#include "platform/core/log.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// The under-sea drift bottle hangs on the hook like any catch but takes no hook.
constexpr const char* kUnderSeaBottle = "shuixiaping";
constexpr int kSoundCaught = 18;
constexpr int kSoundSpecialCatch = 19;

// Where the line leaves the hook, and where the line end aims above it.
constexpr platform::Vec3 kLineAtHook{-0.1F, 0.25F, 0};
constexpr platform::Vec3 kLineEndAboveHook{0, 9, 0};
constexpr float kLineEndLag = 1;  // seconds the line end takes to catch up
// Just above the top edge of the screen (the canvas is centred on the world's origin).
constexpr float kLineTopOutOfView = platform::World::kCanvasHeight / 2 + 40;

}  // namespace

void Yugou::OnCreate() {
  Manager();
  for (int k = 0; k < kFanEntries; ++k) {
    tempx[static_cast<size_t>(k)] = dive::FanAngle(k);
  }
}

GameManager* Yugou::Manager() {
  if (GameManager* m = gm.get()) {
    return m;
  }
  GameManager* m = FindGameManager(world());
  if (m != nullptr) {
    gm = platform::RefTo(*m);
  }
  return m;
}

float Yugou::FanAngle(int k) const {
  if (k >= 0 && k < kFanEntries) {
    return tempx[static_cast<size_t>(k)];
  }
  return dive::FanAngle(k);
}

float Yugou::ViewOffset() const {
  const GameManager* m = gm.get();
  const platform::GameObject* view = m != nullptr ? m->mainCam.get() : nullptr;
  return view != nullptr ? view->localPosition().y : 0;
}

void Yugou::InitBeizhua() {
  GameManager* m = Manager();
  beizhua.clear();
  ReleaseTheCatch();
  beizhua.reserve(static_cast<size_t>(std::max(m != nullptr ? m->HookNumber() : 0, 0)));
}

void Yugou::xiaoshi() {
  platform::GameObject* splash = effect.get();
  if (splash == nullptr) {
    return;
  }
  if (auto* particles = splash->GetComponent<platform::ParticleSystem>()) {
    particles->Play();
  }
}

bool Yugou::HoldsTheCatch() const {
  return std::equal(held_.begin(), held_.end(), beizhua.begin(), beizhua.end(),
                    [](const HeldCatch& h, const auto& caught) { return h.handle == caught.handle(); });
}

void Yugou::HoldTheCatch() {
  if (HoldsTheCatch()) {
    heldMatchesEdit_ = beizhua.edits();
    return;
  }
  size_t same = 0;
  while (same < held_.size() && same < beizhua.size() && held_[same].handle == beizhua[same].handle()) {
    ++same;
  }
  if (same < held_.size()) {
    ReleaseTheCatch();
  }
  auto* physics = world().Service<platform::Physics2D>();
  auto* hookCollider = gameObject().GetComponent<platform::Collider2D>();
  for (size_t i = held_.size(); i < beizhua.size(); ++i) {
    platform::GameObject* o = beizhua[i].get();
    platform::Collider2D* c = o != nullptr ? o->GetComponent<platform::Collider2D>() : nullptr;
    held_.push_back(
        {beizhua[i].handle(), o, c != nullptr ? platform::RefTo(*c) : platform::Ref<platform::Collider2D>{}, nullptr});
    everyFrameStale_ = true;
    // Without a game manager every touch of the hook is an error in the log: nothing is held.
    if (c == nullptr || physics == nullptr || gm.get() == nullptr) {
      continue;
    }
    if (hookCollider != nullptr) {
      physics->HoldContact(*hookCollider, *c);
    }
    for (size_t j = 0; j < i; ++j) {
      platform::Collider2D* d = held_[j].collider.get();
      if (d != nullptr && (c->isTrigger() || d->isTrigger())) {
        physics->HoldContact(*c, *d);
      }
    }
  }
  heldMatchesEdit_ = beizhua.edits();
}

void Yugou::ReleaseTheCatch() {
  EndLateHanging();
  auto* physics = world().Service<platform::Physics2D>();
  for (HeldCatch& h : held_) {
    if (platform::Collider2D* c = h.collider.get(); c != nullptr && physics != nullptr) {
      physics->ReleaseContacts(*c);
    }
    if (h.late != nullptr) {
      retired_.push_back(std::move(h.late));
    }
  }
  held_.clear();
  heldMatchesEdit_.reset();
  everyFrameStale_ = true;
}

Yugou::LateHang::LateHang(Yugou& hook, platform::GameObject& object)
    : DeferredMotion(kWhole), hook_(hook), object_(object) {}

void Yugou::LateHang::CatchUp() {
  const uint8_t parts = lookedAt();
  if (DeferredMotion* shake = behind(); shake != nullptr && shake->Owes(parts)) {
    shake->CatchUp();
  }
  if ((parts & kPosition) != 0 && hungAt_ != hook_.hangClock_) {
    hungAt_ = hook_.hangClock_;  // first: the write below looks here again
    object_.SetLocalPosition(hook_.hangingLocal_);
  }
}

void Yugou::LateHang::KeepUp() {
  Leave();
  if (DeferredMotion* own = object_.deferredMotion()) {
    own->KeepUp();
  }
}

void Yugou::LateHang::Start() {
  OweAtEveryLook();
  hungAt_ = hook_.hangClock_;
  object_.PutInFront(*this);
}

void Yugou::LateHang::Leave() {
  if (inFront()) {
    object_.TakeFront();
  }
}

void Yugou::LateHang::LeftFront() {
  hook_.everyFrameStale_ = true;
}

void Yugou::EndLateHanging() {
  for (HeldCatch& h : held_) {
    if (h.late != nullptr && h.late->started()) {
      // A catch destroyed since the hook's last look keeps nothing owed: nothing can look at it.
      if (world().Resolve(h.handle) != nullptr) {
        h.late->Leave();
      }
    }
  }
  hangParent_ = nullptr;
}

void Yugou::OnDisable() {
  EndLateHanging();
}

void Yugou::OnDestroy() {
  EndLateHanging();
}

void Yugou::FollowTheHeldObjects() {
  const uint64_t version = world().treeVersion();
  if (version == heldFoundAt_) {
    return;
  }
  heldFoundAt_ = version;
  everyFrameStale_ = true;
  bool anyLate = false;
  for (size_t i = 0; i < held_.size(); ++i) {
    HeldCatch& h = held_[i];
    h.object = beizhua[i].get();
    if (h.late == nullptr || !h.late->started()) {
      continue;
    }
    if (h.object == nullptr) {
      // Destroyed: it leaves the world at the end of the frame, still pointing here until then.
      retired_.push_back(std::move(h.late));
      continue;
    }
    if (h.object->parent() != hangParent_) {
      h.late->Leave();  // moved to another parent since; what it owed was applied then
      continue;
    }
    anyLate = true;
  }
  if (!anyLate) {
    hangParent_ = nullptr;
  }
}

void Yugou::HangTheCatch(const platform::GameObject& hook) {
  // Nothing hangs through the descent and until the first catch: the hook's world matrix is then
  // left to the line below, which needs it after the hook's move anyway.
  if (held_.empty()) {
    return;
  }
  FollowTheHeldObjects();
  // The catch hangs where the hook was at the end of the last frame. Everything caught shares the
  // fish layer as parent, so the way into that parent's space is worked out once, not per catch.
  const platform::Vec3 hanging = hook.position();
  ++hangClock_;
  lastParent_ = hangParent_;
  lastLocal_ = hanging;
  if (hangParent_ != nullptr) {
    hangingLocal_ = hangParent_->InverseTransformPoint(hanging);
    lastLocal_ = hangingLocal_;
  }
  if (everyFrameStale_) {
    FindTheEveryFrameCatch();
  }
  size_t kept = 0;
  for (const uint32_t i : everyFrame_) {
    if (!HangEveryFrame(held_[i], hanging)) {
      everyFrame_[kept++] = i;
    }
  }
  everyFrame_.resize(kept);
}

void Yugou::FindTheEveryFrameCatch() {
  everyFrameStale_ = false;
  everyFrame_.clear();
  for (size_t i = 0; i < held_.size(); ++i) {
    const HeldCatch& h = held_[i];
    if (h.object != nullptr && (h.late == nullptr || !h.late->started())) {
      everyFrame_.push_back(static_cast<uint32_t>(i));
    }
  }
}

bool Yugou::HangEveryFrame(HeldCatch& h, const platform::Vec3& hanging) {
  platform::GameObject& o = *h.object;
  if (const platform::GameObject* parent = o.parent(); parent != lastParent_) {
    lastParent_ = parent;
    lastLocal_ = parent != nullptr ? parent->InverseTransformPoint(hanging) : hanging;
  }
  o.SetLocalPosition(lastLocal_);
  if (!MayHangLate(h)) {
    return false;
  }
  if (hangParent_ == nullptr) {
    hangParent_ = o.parent();
    hangingLocal_ = lastLocal_;
  }
  if (h.late == nullptr) {
    h.late = std::make_unique<LateHang>(*this, o);
  }
  h.late->Start();
  return true;
}

bool Yugou::MayHangLate(const HeldCatch& h) const {
  const platform::GameObject& o = *h.object;
  const platform::DeferredMotion* own = o.deferredMotion();
  return (own == nullptr || (own->moves() & platform::DeferredMotion::kPosition) == 0) && o.children().empty() &&
         !o.placeWatched() && o.parent() != nullptr && (hangParent_ == nullptr || o.parent() == hangParent_);
}

void Yugou::OnFrame() {
  platform::GameObject& hook = gameObject();
  retired_.clear();
  // On almost every frame nothing wrote the catch since the hook last held it: it holds it as it is.
  if (heldMatchesEdit_ != beizhua.edits()) {
    HoldTheCatch();
  }
  HangTheCatch(hook);

  const platform::PointerState& pointer = world().Require<platform::PointerInput>().pointer();
  if (pointer.held && world().screenWidth() > 0) {
    const float fingerX = pointer.x / world().screenWidth() * platform::World::kCanvasWidth - dive::kHalfWidth;
    x = std::clamp(fingerX, -dive::kHalfWidth, dive::kHalfWidth);
  }

  // The hook stays at the same height on screen while the view moves: its local y undoes the view
  // offset. The move is immediate, so there is no point going through a tween.
  hook.SetLocalPosition({x, dive::kHookScreenY - ViewOffset(), 0});
  const platform::Vec3 hookAt = hook.position();

  platform::GameObject* end = lineend.get();
  if (end != nullptr) {
    if (auto* tweens = world().Service<platform::TweenSystem>()) {
      // A fresh one-second move every frame makes the line end trail the hook. Only the newest move
      // ever shows, so the one it replaces is dropped rather than left running to no effect; most
      // frames its record simply starts over.
      lineendTween_ = tweens->RestartMove(lineendTween_, *end, hookAt + kLineEndAboveHook, kLineEndLag).handle();
    }
  }
  if (platform::LineRenderer* l = line.get()) {
    l->SetPosition(0, hookAt + kLineAtHook);
    if (const platform::GameObject* tip = rodTip.get()) {
      // In one piece from the rod to the hook; with the boat far above, from the top of the screen.
      platform::Vec3 top = tip->position();
      top.y = std::min(top.y, kLineTopOutOfView);
      l->SetPosition(1, top);
    } else if (end != nullptr) {
      l->SetPosition(1, end->position());
    }
  }
}

bool Yugou::AlreadyCaught(const platform::GameObject& object) const {
  return std::any_of(beizhua.begin(), beizhua.end(), [&object](const auto& caught) { return caught.get() == &object; });
}

void Yugou::OnTriggerEnter(platform::Collider2D& other) {
  GameManager* m = Manager();
  if (m == nullptr) {
    world().log().Error("Yugou: no GameManager in the scene; the catch is ignored");
    return;
  }
  if (number >= m->HookNumber()) {
    return;
  }
  platform::GameObject& caught = other.gameObject();
  // Something already hanging on the hook can drift off the hook's trigger for a frame when the
  // finger jumps sideways and touch it again; it is still the same catch.
  if (AlreadyCaught(caught)) {
    return;
  }

  Fish* f = caught.GetComponent<Fish>();
  if (f != nullptr && f->type == Fish::fishType::fish) {
    f->SetBeizhua(true);
    if (!m->start) {
      return;
    }
    ShowScorePopup(caught, f->price);
  }
  if (caught.name() != kUnderSeaBottle) {
    ++number;
  } else {
    PlaySound(kSoundSpecialCatch);
  }
  if (f != nullptr && (f->type == Fish::fishType::haixing || f->type == Fish::fishType::ticket)) {
    PlaySound(kSoundSpecialCatch);
  }

  beizhua.push_back(caught.ref());
  caught.SetPosition(gameObject().position());
  caught.SetLocalEulerAngles({0, 0, FanAngle(static_cast<int>(beizhua.size()))});
  if (auto* tweens = world().Service<platform::TweenSystem>()) {
    tweens->PunchRotation(caught, {0, 0, 15}, 10, 1, 1).SetEase(platform::Ease::Linear);
  }
  caught.SetAsLastSibling();
  PlaySound(kSoundCaught);
  xiaoshi();
}

void Yugou::ShowScorePopup(const platform::GameObject& caught, int price) {
  GameManager* m = gm.get();
  platform::GameObject* view = m != nullptr ? m->mainCam.get() : nullptr;
  // A missing template is logged by the world; the catch goes on without its pop-up.
  platform::GameObject* popup = world().Instantiate("jinbidi", view, true);
  if (popup == nullptr) {
    return;
  }
  popup->SetLocalScale({0, 0, 0});
  if (auto* tweens = world().Service<platform::TweenSystem>()) {
    tweens->Scale(*popup, {2, 2, 2}, 0.5F);
  }
  if (auto* label = popup->GetComponentInChildren<platform::Text>(true)) {
    label->SetText(std::to_string(price));
  }
  popup->SetPosition(caught.position());
  world().Destroy(*popup, 0.6F);
}

}  // namespace game
