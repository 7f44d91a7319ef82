#include "platform/sdl/ad_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ads/ad_mediation.h"
#include "platform/scene/world.h"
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

SDL_FRect CanvasRect(const Letterbox& box, Vec2 centre, Vec2 size) {
  const Vec2 topLeft = box.CanvasToWindow({centre.x - size.x / 2, centre.y + size.y / 2});
  return {topLeft.x, topLeft.y, size.x * box.scale, size.y * box.scale};
}

}  // namespace

bool AdOverlay::Showing(const AdMediation& ads) {
  return ads.onScreen().kind != AdKind::None;
}

int AdOverlay::SecondsLeft(double secondsShown) {
  return static_cast<int>(std::ceil(std::max(0.0, kCountdownSeconds - secondsShown) - 1e-9));
}

void AdOverlay::Update(AdMediation& ads) const {
  if (autoFinish_ && Showing(ads) && ads.onScreen().secondsShown >= kCountdownSeconds) {
    ads.Finish();
  }
}

bool AdOverlay::OnCloseButton(Vec2 canvasPoint) {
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
  return true;
}

void AdOverlay::Draw(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts, const AdMediation& ads,
                     const Letterbox& box) const {
  if (!Showing(ads)) {
    return;
  }
  const AdOnScreen& shown = ads.onScreen();
  const SDL_FRect screen = CanvasRect(box, {0, 0}, {World::kCanvasWidth, World::kCanvasHeight});
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (const SpriteTexture* backdrop = textures.Get("ad_overlay")) {
    SDL_SetTextureColorMod(backdrop->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(backdrop->texture, 255);
    SDL_RenderCopyF(renderer, backdrop->texture, nullptr, &screen);
  } else {
    SDL_SetRenderDrawColor(renderer, 20, 20, 28, 235);
    SDL_RenderFillRectF(renderer, &screen);
  }
  DrawLabel(renderer, texts, &kindLabel_, KindName(shown.kind), 72, {0, 300}, {1, 1, 1, 1}, box);
  const int left = SecondsLeft(shown.secondsShown);
  DrawLabel(renderer, texts, &countdownLabel_, left > 0 ? std::to_string(left) : std::string("0"), 160, {0, 0},
            {1, 0.85F, 0.3F, 1}, box);

  const SDL_FRect close = CanvasRect(box, kCloseCentre, {kCloseSize, kCloseSize});
  if (const SpriteTexture* sprite = textures.Get("close")) {
    SDL_SetTextureColorMod(sprite->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite->texture, 255);
    SDL_RenderCopyF(renderer, sprite->texture, nullptr, &close);
  } else {
    SDL_SetRenderDrawColor(renderer, 90, 90, 100, 255);
    SDL_RenderFillRectF(renderer, &close);
    DrawLabel(renderer, texts, &closeLabel_, "X", 72, kCloseCentre, {1, 1, 1, 1}, box);
  }
}

void AdOverlay::DrawLabel(SDL_Renderer* renderer, TextCache& texts, const void* owner, const std::string& text,
                          int fontSize, Vec2 centre, Color color, const Letterbox& box) {
  const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * box.scale));
  const TextTexture* picture =
      texts.Get(owner, ObjectHandle{}, std::hash<std::string>{}(text), text, pixels, true, TextAlign::Center);
  if (picture == nullptr) {
    return;
  }
  const Vec2 c = box.CanvasToWindow(centre);
  const SDL_FRect dst{c.x - static_cast<float>(picture->width) / 2, c.y - static_cast<float>(picture->height) / 2,
                      static_cast<float>(picture->width), static_cast<float>(picture->height)};
  SDL_SetTextureColorMod(picture->texture, static_cast<Uint8>(color.r * 255), static_cast<Uint8>(color.g * 255),
                         static_cast<Uint8>(color.b * 255));
  SDL_SetTextureAlphaMod(picture->texture, static_cast<Uint8>(color.a * 255));
  SDL_RenderCopyF(renderer, picture->texture, nullptr, &dst);
}

}  // namespace platform
