#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/sdl/letterbox.h"

struct SDL_Renderer;

namespace platform {

class AdMediation;
class TextCache;
class TextureCache;

// The simulated advert, drawn over the whole game while the ad SDK has one on screen: an opaque card
// that covers the window edge to edge, as a real advert does (sprite "ad_card", bars included), with
// what kind of advert it is, a five-second countdown, a close button (sprite "close") and, on a
// video, the warning that closing early forfeits the reward. When the countdown runs out the advert
// completes (a video grants its reward); the close button ends it early, without reward. While it
// shows, the pointer belongs to it.
class AdOverlay {
 public:
  static constexpr double kCountdownSeconds = 5;
  // The close button, in canvas units: top-right corner, a thumb's width in from the edges.
  static constexpr Vec2 kCloseCentre{430, 810};
  static constexpr float kCloseSize = 120;

  // A scenario played in the window finishes or closes its adverts itself.
  void SetAutoFinish(bool on) { autoFinish_ = on; }
  [[nodiscard]] static bool Showing(const AdMediation& ads);

  // Completes the advert once its countdown has run out. Call after every world frame.
  void Update(AdMediation& ads) const;
  // Takes a pointer press while an advert shows (true), closing it when the press is on the close
  // button. Returns false, leaving the press to the game, when no advert shows.
  bool HandlePress(AdMediation& ads, Vec2 canvasPoint) const;
  [[nodiscard]] static bool OnCloseButton(Vec2 canvasPoint);
  // The seconds still to count down, rounded up, for the label.
  [[nodiscard]] static int SecondsLeft(double secondsShown);

  void Draw(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, const AdMediation& ads,
            const Letterbox& box) const;

 private:
  struct Label {
    int fontSize;
    Vec2 centre;
    Color color;
  };
  static void DrawLabel(SDL_Renderer* renderer, TextCache& texts, const void* owner, const std::string& text,
                        const Label& label, const Letterbox& box);

  bool autoFinish_ = true;
  // Addresses that name the overlay's texts in the text cache.
  char badgeLabel_ = 0;
  char kindLabel_ = 0;
  char pitchLabel_ = 0;
  char countdownLabel_ = 0;
  char noticeLabel_ = 0;
  char actionLabel_ = 0;
  char closeLabel_ = 0;
};

}  // namespace platform
