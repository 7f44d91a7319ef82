/*
 * Draws a fixed warning on a translucent dark red plate, both centred on one canvas point and
 * sized through the letterbox scale. Draw checks no save state, so the caller decides when the
 * notice shows.
 */
#include "platform/sdl/save_notice.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/sdl/text_cache.h"

namespace platform {

namespace {
// In canvas units: a thin strip along the top edge, above the counters and the dive's hook count.
constexpr Vec2 kCentre{0, 928};
constexpr Vec2 kPadding{28, 6};
constexpr int kFontSize = 30;
}  // namespace

void SaveNotice::Draw(SDL_Renderer* renderer, TextCache& texts, const Letterbox& box) const {
  const std::string text = kText;
  const int pixels = static_cast<int>(std::lround(static_cast<float>(kFontSize) * box.scale));
  const TextTexture* picture = texts.Get(&label_, ObjectHandle{}, std::hash<std::string>{}(text), text,
                                         TextStyle{.pixelSize = pixels, .bold = true, .align = TextAlign::Center});
  // This lands 32 canvas units below the picture's top edge, which is 16 window pixels at scale
  // 0.5.
  const Vec2 c = box.CanvasToWindow(kCentre);
  const float width = picture != nullptr ? static_cast<float>(picture->width) : 0;
  // Without a text picture the plate still shows as a bare marker: at scale 0.5 it is 28 by 21
  // pixels.
  const float height = picture != nullptr ? static_cast<float>(picture->height) : static_cast<float>(pixels);
  const SDL_FRect plate{c.x - width / 2 - kPadding.x * box.scale, c.y - height / 2 - kPadding.y * box.scale,
                        width + 2 * kPadding.x * box.scale, height + 2 * kPadding.y * box.scale};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 120, 20, 20, 220);
  SDL_RenderFillRectF(renderer, &plate);
  if (picture == nullptr) {
    return;
  }
  const SDL_FRect dst{c.x - width / 2, c.y - height / 2, width, height};
  // SDL keeps both modulations on the texture between draws, so they are set again before each
  // copy.
  SDL_SetTextureColorMod(picture->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture->texture, 255);
  SDL_RenderCopyF(renderer, picture->texture, nullptr, &dst);
}

}  // namespace platform
