#include "game/dive/fish.h"

#include <array>
#include <charconv>
#include <string>

#include "game/dive/dive_rules.h"
#include "game/dive/fish_school.h"
#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

// By `left`: the step along x, and the turn about y that faces that way (the art faces left).
constexpr std::array<float, 2> kHeading{1, -1};
constexpr std::array<float, 2> kFacingY{180, 0};
constexpr size_t kPrefetchFish = 16;
constexpr size_t kPrefetchObject = 8;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

int FishKindFromName(const std::string& name) {
  std::string rest;
  rest.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    if (name.compare(i, 4, "fish") == 0) {
      i += 4;
    } else {
      rest.push_back(name[i]);
      ++i;
    }
  }
  const char* begin = rest.data();
  const char* end = begin + rest.size();
  while (begin < end && IsSpace(*begin)) {
    ++begin;
  }
  while (end > begin && IsSpace(*(end - 1))) {
    --end;
  }
  if (begin < end && *begin == '+') {
    ++begin;
  }
  int kind = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, kind);
  if (ec != std::errc() || ptr != end || begin == end) {
    return 0;
  }
  return kind;
}

void Fish::OnCreate() {
  x = FishKindFromName(gameObject().name());
  price = dive::FishPrice(x);
  if (auto* random = world().Service<platform::Random>()) {
    left = random->Range(0, 2) == 0;
  } else {
    world().log().EngineError("Fish: no random numbers in this world; " + gameObject().name() + " swims left");
    left = true;
  }
  SetFishCollider();
}

void Fish::SetFishCollider() {
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  if (rect == nullptr) {
    world().log().Error("Fish: " + gameObject().Path() + " has no RectTransform");
    return;
  }
  yukuan = rect->size.x;
  auto* box = gameObject().GetComponent<platform::BoxCollider2D>();
  if (box != nullptr) {
    box->SetSize(rect->size);
  }
  rect->pivot = {0, 0.5F};
  if (box != nullptr) {
    box->SetOffset({yukuan * 0.5F, 0});
  }
}

void Fish::SetFishPivotDefault() {
  if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
    rect->pivot = {0.5F, 0.5F};
  }
}

void Fish::OnEnable() {
  ChangeSchool(FishSchool::Of(gameObject()));
}

void Fish::OnStart() {
  started_ = true;
}

void Fish::OnDisable() {
  if (school_ != nullptr) {
    school_->Leave(*this);
    school_ = nullptr;
  }
}

void Fish::ChangeSchool(FishSchool& school) {
  if (school_ != nullptr) {
    school_->Leave(*this);
  }
  school_ = &school;
  school.Join(*this);
}

inline void Fish::Swim() {
  // Which way a fish swims is a coin toss at its creation, so a branch on it would be mispredicted
  // for every other fish of the sea: both directions go through the same straight-line code, with
  // the heading as a sign. Negating is exact, so each step gives the very floats the two separate
  // ways would (x + -1 is x - 1; -x < w is x > -w).
  platform::GameObject& o = gameObject();
  platform::Vec3 p = o.localPosition();
  // Read from a table by the flag, not chosen: the compiler turns a choice back into a branch.
  const float heading = kHeading[static_cast<size_t>(left)];
  const float facingY = kFacingY[static_cast<size_t>(left)];
  const platform::Vec3& euler = o.localEulerAngles();
  if (euler.x != 0.0F || euler.y != facingY || euler.z != 0.0F) [[unlikely]] {
    // Turning flips the body about its left edge; stepping back by the width keeps it in place.
    o.SetLocalEulerAngles({0, facingY, 0});
    p.x += heading * yukuan;
  }
  if (heading * p.x < dive::kHalfWidth) {
    p.x += heading;
  } else {
    // The turn takes the whole frame: the fish stands still while it changes direction.
    left = !left;
  }
  o.SetLocalPosition(p);
}

void Fish::SwimAll(std::span<Fish* const> fish) {
  const size_t count = fish.size();
  for (size_t i = 0; i < count; ++i) {
    // The fish and their objects lie scattered over the heap: ask for the fish further ahead and
    // for the objects of the nearer ones, whose fish have arrived by then.
    if (i + kPrefetchFish < count) {
      __builtin_prefetch(fish[i + kPrefetchFish]);
    }
    if (i + kPrefetchObject < count) {
      __builtin_prefetch(&fish[i + kPrefetchObject]->gameObject());
    }
    Fish* f = fish[i];
    if (!f->started_ || f->beizhua) {
      continue;
    }
    f->Swim();
  }
}

}  // namespace game
