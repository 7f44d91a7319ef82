#include "game/dive/fish.h"

#include <charconv>
#include <string>

#include "game/dive/dive_rules.h"
#include "game/dive/fish_school.h"
#include "game/dive/swim.h"
#include "platform/core/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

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
  gameObject().SetDeferredMotion(this);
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
  CatchUp();  // the strokes owed were swum at the old width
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
  CatchUp();  // nothing it owes from before its start is swum
  started_ = true;
}

void Fish::OnDisable() {
  if (school_ != nullptr) {
    CatchUp();
    school_->Leave(*this);
    school_ = nullptr;
    FollowSchool();
  }
}

void Fish::OnDestroy() {
  if (gameObject().deferredMotion() == this) {
    gameObject().SetDeferredMotion(nullptr);
  }
}

void Fish::ChangeSchool(FishSchool& school) {
  if (school_ != nullptr) {
    CatchUp();
    school_->Leave(*this);
  }
  school_ = &school;
  FollowSchool();
  school.Join(*this);
  if (!gameObject().children().empty()) {
    KeepUp();
  }
}

void Fish::SetBeizhua(bool caught) {
  CatchUp();
  beizhua_ = caught;
  FollowSchool();
  // A fish on the hook owes no strokes, and leaves its object's place for late motion to the shake
  // of the catch; let go, it takes the place back, and swims every frame again if it carries a child.
  platform::GameObject& o = gameObject();
  if (caught) {
    if (o.deferredMotion() == this) {
      o.SetDeferredMotion(nullptr);
    }
  } else {
    o.SetDeferredMotion(this);
    if (!o.children().empty()) {
      KeepUp();
    }
  }
}

void Fish::FollowSchool() {
  Follow(school_ != nullptr && !beizhua_ ? school_->clock() : nullptr);
}

void Fish::KeepUp() {
  CatchUp();
  if (!keepsUp_) {
    keepsUp_ = true;
    if (school_ != nullptr) {
      school_->KeepUp(*this);
    }
  }
}

void Fish::CatchUp() {
  if (!Owes()) {
    return;
  }
  // First: the reads and writes of the transform below come back here, and find nothing owed.
  const uint64_t owed = TakeOwed();
  if (!started_) {
    return;
  }
  platform::GameObject& o = gameObject();
  // Read in place, not copied: turning the body below leaves the place as it is.
  const platform::Vec3& euler = o.localEulerAngles();
  const platform::Vec3& place = o.localPosition();
  swim::Stroke stroke{place.x, left,
                      euler.x == 0 && euler.y == swim::kFacingY[static_cast<size_t>(left)] && euler.z == 0};
  // Most looks come a frame after the last one: that frame is swum here, without the call.
  const bool turned = owed == 1 ? swim::SwimFrame(stroke, yukuan) : swim::SwimFrames(stroke, yukuan, owed);
  if (turned) {
    // The body last turned to the heading it had then: the present one, unless the fish has turned
    // round at the edge since.
    const bool turnedTo = stroke.facing ? stroke.left : !stroke.left;
    o.SetLocalEulerAngles({0, swim::kFacingY[static_cast<size_t>(turnedTo)], 0});
  }
  left = stroke.left;
  o.SetLocalPosition({stroke.x, place.y, place.z});
}

}  // namespace game
