/*
 * Paints a simulated advert over the window and steers it through AdMediation: Update finishes it,
 * HandlePress closes it and Draw shows it. All of them read the advert's kind from ads.onScreen(),
 * and the countdown comes from its secondsShown, so the overlay keeps no progress of its own.
 * Positions are in canvas units with the origin at the centre and y pointing up; Letterbox turns
 * them into window pixels.
 */
#include "platform/sdl/ad_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ads/ad_mediation.h"
#include "platform/scene/world.h"
#include "platform/sdl/sdl_colour.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace platform {
namespace {

const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::RewardedVideo:
      return "Rewarded video";
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::Offerwall:
      return "Offerwall";
    case AdKind::None:
      break;
  }
  return "";
}

// The card's own deep blue, which also fills the bars beside a landscape window.
constexpr SDL_Color kCardEdge{10, 24, 52, 255};
constexpr Vec2 kCountdownCentre{-430, 810};

// Canvas y runs up and window y runs down, so the top edge is centre.y plus half the height. The
// close button, centred on (430, 810) and 120 wide, has its corner at (370, 870) and measures 60
// pixels a side at scale 0.5.
SDL_FRect CanvasRect(const Letterbox& box, Vec2 centre, Vec2 size) {
  const Vec2 topLeft = box.CanvasToWindow({centre.x - size.x / 2, centre.y + size.y / 2});
  return {topLeft.x, topLeft.y, size.x * box.scale, size.y * box.scale};
}

}  // namespace

bool AdOverlay::Showing(const AdMediation& ads) {
  return ads.onScreen().kind != AdKind::None;
}

int AdOverlay::SecondsLeft(double secondsShown) {
  // After 4.2 seconds 0.8 remain and the label reads 1; past five seconds the max holds it at 0.
  // The tiny subtraction absorbs rounding noise, so 3.0000000001 reads 3 and not 4.
  return static_cast<int>(std::ceil(std::max(0.0, kCountdownSeconds - secondsShown) - 1e-9));
}

void AdOverlay::Update(AdMediation& ads) const {
  // Uses the same limit as SecondsLeft, so the advert is finished when the label has reached 0.
  // With auto-finish off, nothing here ends it.
  if (autoFinish_ && Showing(ads) && ads.onScreen().secondsShown >= kCountdownSeconds) {
    ads.Finish();
  }
}

bool AdOverlay::OnCloseButton(Vec2 canvasPoint) {
  // The edges count as hits: x from 370 to 490 and y from 750 to 870.
  return std::fabs(canvasPoint.x - kCloseCentre.x) <= kCloseSize / 2 &&
         std::fabs(canvasPoint.y - kCloseCentre.y) <= kCloseSize / 2;
}

bool AdOverlay::HandlePress(AdMediation& ads, Vec2 canvasPoint) const {
  if (!Showing(ads)) {
    return false;
  }
  if (OnCloseButton(canvasPoint)) {
    ads.Close();
  }
  // A press beside the button is taken as well, and does nothing.
  return true;
}

void AdOverlay::Draw(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, const AdMediation& ads,
                     const Letterbox& box) const {
  if (!Showing(ads)) {
    return;
  }
  const AdOnScreen& shown = ads.onScreen();
  const bool video = shown.kind == AdKind::RewardedVideo;
  // The card covers the bars beside the picture too: nothing of the game shows through.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, kCardEdge.r, kCardEdge.g, kCardEdge.b, 255);
  // SDL_RenderClear ignores viewport and clip rectangle; it is the copies after it that need the
  // clip lifted.
  SDL_RenderClear(renderer);
  const SDL_FRect screen = CanvasRect(box, {0, 0}, {World::kCanvasWidth, World::kCanvasHeight});
  if (const SpriteTexture* card = textures.Get("ad_card")) {
    // Colour, alpha and blend mode stay on an SDL texture between draws, so they are set before
    // each copy and not assumed. Without the sprite, the plain fill above is the card.
    SDL_SetTextureColorMod(card->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(card->texture, 255);
    SDL_SetTextureBlendMode(card->texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer, card->texture, nullptr, &screen);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const Color white{1, 1, 1, 1};
  DrawLabel(renderer, texts, &badgeLabel_, "AD", {36, {0, 895}, {1, 0.86F, 0.3F, 1}}, box);
  DrawLabel(renderer, texts, &kindLabel_, KindName(shown.kind), {64, {0, 660}, white}, box);
  DrawLabel(renderer, texts, &pitchLabel_, "Deep Sea Legends", {52, {0, 560}, {0.7F, 0.9F, 1, 1}}, box);

  // The countdown sits in the badge's ring at the top left, across from the close button.
  const int left = SecondsLeft(shown.secondsShown);
  DrawLabel(renderer, texts, &countdownLabel_, std::to_string(left), {60, kCountdownCentre, white}, box);
  if (video) {
    // The wording depends on the same number as the countdown label, so the two change in the same
    // frame. Other kinds of advert get no notice.
    DrawLabel(renderer, texts, &noticeLabel_, left > 0 ? "Closing early forfeits the reward" : "Reward granted",
              {40, {0, -560}, white}, box);
  }
  DrawLabel(renderer, texts, &actionLabel_, "PLAY NOW", {60, {0, -720}, white}, box);

  // Built from the centre and size that OnCloseButton tests, so the picture and the touch area
  // agree at any scale.
  const SDL_FRect close = CanvasRect(box, kCloseCentre, {kCloseSize, kCloseSize});
  if (const SpriteTexture* sprite = textures.Get("close")) {
    SDL_SetTextureColorMod(sprite->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite->texture, 255);
    SDL_SetTextureBlendMode(sprite->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer, sprite->texture, nullptr, &close);
  } else {
    // A grey square with an X keeps the button visible when its sprite is missing.
    SDL_SetRenderDrawColor(renderer, 90, 90, 100, 255);
    SDL_RenderFillRectF(renderer, &close);
    DrawLabel(renderer, texts, &closeLabel_, "X", {72, kCloseCentre, white}, box);
  }
}

void AdOverlay::DrawLabel(SDL_Renderer* renderer, TextCache& texts, const void* owner, const std::string& text,
                          const Label& label, const Letterbox& box) {
  TextStyle style;
  // Sized in window pixels, so the text is drawn one to one and not stretched: size 60 at scale
  // 0.5 asks for 30 pixels with a rim of 2. At scale 0.1 the rim would round to 0 and is raised to
  // 1.
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * box.scale));
  style.bold = true;
  // A dark rim keeps every label readable on the card's picture.
  style.outlinePixels = std::max(1, static_cast<int>(std::lround(4 * box.scale)));
  const TextTexture* picture = texts.Get(owner, ObjectHandle{}, std::hash<std::string>{}(text), text, style);
  if (picture == nullptr) {
    return;
  }
  const Vec2 c = box.CanvasToWindow(label.centre);
  // The rim goes down first and shares its centre with the text, so what sticks out is even on
  // opposite sides.
  if (picture->outline != nullptr) {
    const SDL_FRect rim{c.x - static_cast<float>(picture->outlineWidth) / 2,
                        c.y - static_cast<float>(picture->outlineHeight) / 2, static_cast<float>(picture->outlineWidth),
                        static_cast<float>(picture->outlineHeight)};
    SDL_SetTextureColorMod(picture->outline, 8, 14, 28);
    SDL_SetTextureAlphaMod(picture->outline, 255);
    SDL_RenderCopyF(renderer, picture->outline, nullptr, &rim);
  }
  const SDL_FRect dst{c.x - static_cast<float>(picture->width) / 2, c.y - static_cast<float>(picture->height) / 2,
                      static_cast<float>(picture->width), static_cast<float>(picture->height)};
  // The label's colour is not part of the style given to the cache; it is multiplied in here, at
  // the copy.
  SDL_SetTextureColorMod(picture->texture, ToByte(label.color.r), ToByte(label.color.g), ToByte(label.color.b));
  SDL_SetTextureAlphaMod(picture->texture, ToByte(label.color.a));
  SDL_RenderCopyF(renderer, picture->texture, nullptr, &dst);
}

}  // namespace platform
