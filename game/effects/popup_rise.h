#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace game {

// The visible part of a pop-up: it rises a little, fades out before the game takes the pop-up away,
// and stays inside the screen. The game places, scales, moves and destroys the pop-up itself (this
// object's parent); this child only changes where within it, and how strongly, the art is drawn.
// Fades through the canvas group on its own object.
class PopupRise : public platform::Component {
 public:
  void OnFrame() override;

  float rise = 60;           // canvas units risen over `riseSeconds`
  float riseSeconds = 0.6F;  // eased out: quick at first, settling at the top
  float fadeAfter = 0.35F;   // seconds shown in full before the fade begins
  float fadeSeconds = 0.25F;
  // The pop-up waits where it was made until the game sends it off: hidden until then, and the
  // clock starts when it moves, so waiting pop-ups do not pile up on one spot.
  bool waitForMove = false;
  // Stays where the screen first showed it while the pop-up's parent scrolls on with the sea, so the
  // number can be read before the game takes it away.
  bool holdOnScreen = false;
  float margin = 12;  // canvas units kept between the art and the screen's edges

  // The share of the art shown `age` seconds after it appeared, and how far it has risen by then.
  [[nodiscard]] float AlphaAt(float age) const;
  [[nodiscard]] float LiftAt(float age) const;

 private:
  void Begin(const platform::GameObject& popup);
  // Target, KeptOnScreen and ScreenBounds are built into OnFrame (always_inline, defined inline in
  // the source): the art is placed every frame a pop-up shows, a dozen pop-ups at once as the
  // catch comes in, and the calls between them cost more than a good part of their arithmetic.
  //
  // Where the art goes this frame, in world units, before it is kept inside the screen; `popupToWorld`
  // is the pop-up's world matrix.
  [[nodiscard, gnu::always_inline]] platform::Vec3 Target(const platform::Affine& popupToWorld, float age) const;
  // Moves `target` the least that keeps the art's rectangle inside the screen, if the art has one.
  [[nodiscard, gnu::always_inline]] platform::Vec3 KeptOnScreen(const platform::Affine& popupToWorld,
                                                                platform::Vec3 target) const;
  // Whether the art at `target` is so far inside [keepLo, keepHi] that the exact test, which takes
  // the art's world bounds, would surely leave it there: most pop-ups show well inside the screen.
  // False for a turned art or pop-up, which the exact test alone answers.
  [[nodiscard, gnu::always_inline]] bool ClearlyInside(const platform::RectTransform& rect,
                                                       const platform::Affine& popupToWorld, platform::Vec3 target,
                                                       platform::Vec2 keepLo, platform::Vec2 keepHi) const;
  void SetAlpha(float alpha) const;
  // The outermost rectangle above this object (the canvas), or null.
  [[nodiscard]] const platform::RectTransform* Screen() const;
  // Screen's search up the tree, apart from its test of the tree's version, which nearly always holds.
  [[gnu::noinline]] const platform::RectTransform* FindScreen() const;
  // The screen's world bounds, taken again only when they may have changed.
  [[gnu::always_inline]] void ScreenBounds(const platform::RectTransform& screen, platform::Vec2& lo,
                                           platform::Vec2& hi) const;

  // All that the bounds of a screen at the top of the tree are worked out from.
  struct ScreenShape {
    platform::Vec2 size;
    platform::Vec2 pivot;
    platform::Vec3 position;
    platform::Vec3 euler;
    platform::Vec3 scale;
  };

  bool madeSeen_ = false;
  bool begun_ = false;
  double begunAt_ = 0;
  platform::Vec3 popupMadeAt_;  // the pop-up's local position when first seen
  platform::Vec3 restLocal_;    // this object's place in the pop-up, as the template sets it
  platform::Vec3 anchor_;       // where the screen showed the pop-up when the art appeared

  // Found once and kept: components are never taken off an object, so a part found stays the first
  // of its kind; one not found is looked for again once the object has more components.
  mutable platform::CanvasGroup* group_ = nullptr;
  mutable platform::RectTransform* rect_ = nullptr;
  mutable size_t groupLookedAmong_ = SIZE_MAX;
  mutable size_t rectLookedAmong_ = SIZE_MAX;
  // The screen as found above, and the world's tree version it was found at.
  mutable const platform::RectTransform* screen_ = nullptr;
  mutable uint64_t screenFoundAt_ = 0;
  mutable bool screenFound_ = false;
  // The screen's bounds as last taken and the shape they were taken from (valid only when taken of a
  // screen at the top of the tree): the canvas keeps its place and size, and a pop-up asks every frame.
  mutable ScreenShape screenShape_;
  mutable platform::Vec2 screenLo_;
  mutable platform::Vec2 screenHi_;
  mutable bool screenBoundsKept_ = false;
};

}  // namespace game
