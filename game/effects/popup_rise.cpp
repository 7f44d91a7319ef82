#include "game/effects/popup_rise.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

// Below this scale the pop-up is too small to see, and its placement cannot be undone.
constexpr float kSmallestScale = 1e-3F;

// The search behind KeptComponent, apart from it: asked every frame, the part is nearly always kept.
template <class T>
[[gnu::noinline]] void LookFor(const platform::GameObject& object, T*& found, size_t& lookedAmong) {
  found = object.GetComponent<T>();
  lookedAmong = object.components().size();
}

// The first component of type T on `object`, kept in `found` once found.
template <class T>
T* KeptComponent(const platform::GameObject& object, T*& found, size_t& lookedAmong) {
  if (found == nullptr && lookedAmong != object.components().size()) {
    LookFor(object, found, lookedAmong);
  }
  return found;
}

// The shift along one axis that brings [lo, hi] inside [screenLo, screenHi]; centred when it is wider.
float ShiftInside(float lo, float hi, float screenLo, float screenHi) {
  if (hi - lo > screenHi - screenLo) {
    return (screenLo + screenHi) / 2 - (lo + hi) / 2;
  }
  if (lo < screenLo) {
    return screenLo - lo;
  }
  if (hi > screenHi) {
    return screenHi - hi;
  }
  return 0;
}

// How far inside the kept part of the screen the art must lie, as a share of the numbers' size, for
// the exact test to be sure to leave it where it is: that test rounds a handful of times, each by
// less than a ten-millionth of those numbers, so this is a thousand times what it could take back.
constexpr float kRoundingRoom = 1.0F / 4096;
// And at least this, in world units, for numbers so small that their roundings are not relative.
constexpr float kLeastRoom = 1.0F / 1024;

// Along one axis: whether an unrotated art whose origin goes to `to` lies inside [keepLo, keepHi]
// with room to spare. `scale` is its world scale along the axis, [side0, side1] its rectangle about
// its origin, and `origin` where its origin is now, which the exact test goes through. Any number
// that is not finite fails, or leaves the art where the exact test would too (an endless screen).
[[gnu::always_inline]] inline bool ClearlyInsideAlong(float to, float scale, float side0, float side1, float origin,
                                                      float keepLo, float keepHi) {
  const float a = scale * side0;
  const float b = scale * side1;
  const float room = kRoundingRoom * (std::fabs(to) + std::fabs(origin) + std::fabs(a) + std::fabs(b)) + kLeastRoom;
  return to + std::min(a, b) - room >= keepLo && to + std::max(a, b) + room <= keepHi;
}

}  // namespace

float PopupRise::AlphaAt(float age) const {
  if (fadeSeconds <= 0) {
    return age < fadeAfter ? 1.0F : 0.0F;
  }
  return 1.0F - std::clamp((age - fadeAfter) / fadeSeconds, 0.0F, 1.0F);
}

float PopupRise::LiftAt(float age) const {
  const float t = riseSeconds > 0 ? std::clamp(age / riseSeconds, 0.0F, 1.0F) : 1.0F;
  return rise * (1.0F - (1.0F - t) * (1.0F - t));
}

void PopupRise::OnFrame() {
  platform::GameObject* popup = gameObject().parent();
  if (popup == nullptr) {
    return;
  }
  if (!madeSeen_) {
    madeSeen_ = true;
    popupMadeAt_ = popup->localPosition();
    restLocal_ = gameObject().localPosition();
  }
  if (!begun_) {
    if (waitForMove && popup->localPosition() == popupMadeAt_) {
      SetAlpha(0);
      return;
    }
    Begin(*popup);
  }
  const auto age = static_cast<float>(world().time() - begunAt_);
  const float alpha = AlphaAt(age);
  SetAlpha(alpha);
  if (alpha == 0.0F && age >= fadeAfter) {
    // Faded out for good (the fade only deepens from here): nothing to place while the pop-up waits
    // for the game to take it away, most of a second for a catch's.
    return;
  }
  const platform::Affine& m = popup->LocalToWorld();
  const float scale = platform::Hypot(m.m[0][1], m.m[1][1]);
  if (scale < kSmallestScale) {
    return;
  }
  // Placing the art reads the pop-up but moves nothing of it: its matrix holds until the art is set.
  gameObject().SetLocalPosition(m.InverseApply(KeptOnScreen(m, Target(m, age))));
}

void PopupRise::Begin(const platform::GameObject& popup) {
  begun_ = true;
  begunAt_ = world().time();
  anchor_ = popup.position();
}

inline platform::Vec3 PopupRise::Target(const platform::Affine& popupToWorld, float age) const {
  // The art's offset within the pop-up, at the pop-up's present size.
  const platform::Vec3 offset = popupToWorld.Apply(restLocal_) - popupToWorld.Translation();
  const platform::Vec3 base = holdOnScreen ? anchor_ : popupToWorld.Translation();
  return base + offset + platform::Vec3{0, LiftAt(age), 0};
}

const platform::RectTransform* PopupRise::Screen() const {
  // The same tree gives the same screen: looked for again only once an object has moved in it or
  // a component has come or gone.
  if (screenFound_ && world().treeVersion() == screenFoundAt_) {
    return screen_;
  }
  return FindScreen();
}

const platform::RectTransform* PopupRise::FindScreen() const {
  const uint64_t version = world().treeVersion();
  screen_ = nullptr;
  for (const platform::GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (const auto* rect = o->GetComponent<platform::RectTransform>()) {
      screen_ = rect;
    }
  }
  screenFound_ = true;
  screenFoundAt_ = version;
  return screen_;
}

inline platform::Vec3 PopupRise::KeptOnScreen(const platform::Affine& popupToWorld, platform::Vec3 target) const {
  const auto* rect = KeptComponent(gameObject(), rect_, rectLookedAmong_);
  const platform::RectTransform* screen = Screen();
  if (rect == nullptr || screen == nullptr) {
    return target;
  }
  platform::Vec2 screenLo;
  platform::Vec2 screenHi;
  ScreenBounds(*screen, screenLo, screenHi);
  const platform::Vec2 keepLo{screenLo.x + margin, screenLo.y + margin};
  const platform::Vec2 keepHi{screenHi.x - margin, screenHi.y - margin};
  if (ClearlyInside(*rect, popupToWorld, target, keepLo, keepHi)) {
    // As the exact test's shifts of zero leave it (a -0 comes out +0).
    return target + platform::Vec3{0, 0, 0};
  }
  platform::Vec2 lo;
  platform::Vec2 hi;
  platform::Vec2 now;
  rect->WorldBounds(lo, hi, now);
  const float dx = target.x - now.x;
  const float dy = target.y - now.y;
  target.x += ShiftInside(lo.x + dx, hi.x + dx, keepLo.x, keepHi.x);
  target.y += ShiftInside(lo.y + dy, hi.y + dy, keepLo.y, keepHi.y);
  return target;
}

inline bool PopupRise::ClearlyInside(const platform::RectTransform& rect, const platform::Affine& popupToWorld,
                                     platform::Vec3 target, platform::Vec2 keepLo, platform::Vec2 keepHi) const {
  const platform::GameObject& art = gameObject();
  const platform::Vec3& turn = art.localEulerAngles();
  if (!popupToWorld.diagonal || turn.x != 0.0F || turn.y != 0.0F || turn.z != 0.0F) {
    return false;
  }
  const platform::Vec3& place = art.localPosition();
  const platform::Vec3& size = art.localScale();
  const float scaleX = popupToWorld.m[0][0] * size.x;
  const float scaleY = popupToWorld.m[1][1] * size.y;
  const float originX = popupToWorld.m[0][0] * place.x + popupToWorld.m[0][3];
  const float originY = popupToWorld.m[1][1] * place.y + popupToWorld.m[1][3];
  const float x0 = -rect.pivot.x * rect.size.x;
  const float y0 = -rect.pivot.y * rect.size.y;
  return ClearlyInsideAlong(target.x, scaleX, x0, x0 + rect.size.x, originX, keepLo.x, keepHi.x) &&
         ClearlyInsideAlong(target.y, scaleY, y0, y0 + rect.size.y, originY, keepLo.y, keepHi.y);
}

inline void PopupRise::ScreenBounds(const platform::RectTransform& screen, platform::Vec2& lo,
                                    platform::Vec2& hi) const {
  const platform::GameObject& object = screen.gameObject();
  if (object.parent() != nullptr) {
    screenBoundsKept_ = false;
    screen.WorldBounds(lo, hi);
    return;
  }
  // With no parent, the bounds follow from these alone. Compared bit for bit: 0 and -0 are equal as
  // numbers but need not give the same bounds.
  const ScreenShape shape{screen.size, screen.pivot, object.localPosition(), object.localEulerAngles(),
                          object.localScale()};
  using ShapeBits = std::array<uint32_t, 13>;
  if (!screenBoundsKept_ || std::bit_cast<ShapeBits>(shape) != std::bit_cast<ShapeBits>(screenShape_)) {
    screen.WorldBounds(screenLo_, screenHi_);
    screenShape_ = shape;
    screenBoundsKept_ = true;
  }
  lo = screenLo_;
  hi = screenHi_;
}

void PopupRise::SetAlpha(float alpha) const {
  if (auto* group = KeptComponent(gameObject(), group_, groupLookedAmong_)) {
    group->alpha = alpha;
  }
}

}  // namespace game
