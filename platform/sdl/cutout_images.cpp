/*
 * Keeps one streaming texture per Image and fills it with the sprite's pixels, their alpha reduced
 * by the mask's coverage. Compose recreates the texture when the mask's size changes, returns it
 * untouched while mask version and sprite pointer stay the same, and otherwise rebuilds and
 * uploads it. Entries are keyed by the image's address and last until the destructor, which must
 * run before the renderer is destroyed.
 */
#include "platform/sdl/cutout_images.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/render_texture.h"
#include "platform/sdl/texture_cache.h"
#include "platform/ui/image.h"

namespace platform {

CutoutImages::~CutoutImages() {
  for (auto& [image, entry] : entries_) {
    if (entry.texture != nullptr) {
      SDL_DestroyTexture(entry.texture);
    }
  }
}

SDL_Texture* CutoutImages::Compose(const Image& image, const SpriteTexture* sprite, const RenderTexture& mask) {
  const int w = std::max(mask.width, 1);
  const int h = std::max(mask.height, 1);
  const std::vector<uint8_t>& coverage = mask.coverage();
  Entry& entry = entries_[&image];
  if (entry.texture == nullptr || entry.width != w || entry.height != h) {
    if (entry.texture != nullptr) {
      SDL_DestroyTexture(entry.texture);
    }
    // Drops the destroyed pointer before creating anew, so a failed creation leaves null and the
    // next call tries again.
    entry = {};
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (entry.texture == nullptr) {
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = w;
    entry.height = h;
  }
  if (entry.maskVersion == mask.version() && entry.sprite == sprite) {
    return entry.texture;
  }
  entry.maskVersion = mask.version();
  entry.sprite = sprite;

  const SDL_Surface* picture = sprite != nullptr ? sprite->pixels : nullptr;
  // One scratch buffer serves all images; the loops below overwrite every pixel of it.
  pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Texture rows run down; the mask's rows run up.
    const int maskRow = h - 1 - y;
    for (int x = 0; x < w; ++x) {
      uint32_t argb = 0xFFFFFFFFU;
      if (picture != nullptr && picture->w > 0 && picture->h > 0) {
        // Nearest pixel, no smoothing: column 49 of a 50-wide mask reads column 98 of a 100-wide
        // picture.
        const int sx = std::min(picture->w - 1, x * picture->w / w);
        const int sy = std::min(picture->h - 1, y * picture->h / h);
        // The pitch counts bytes, so the row is found on a byte pointer before the cast. The
        // pixels are read as 32 bits with alpha on top.
        argb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                 static_cast<ptrdiff_t>(sy) * picture->pitch)[sx];
      }
      const size_t at = static_cast<size_t>(maskRow) * static_cast<size_t>(w) + static_cast<size_t>(x);
      const uint32_t painted = at < coverage.size() ? coverage[at] : 0;
      // Alpha 200 stays 200 where nothing is painted, becomes 99 at coverage 128 and 0 at 255.
      const uint32_t alpha = (argb >> 24U) * (255U - painted) / 255U;
      pixels_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (alpha << 24U) | (argb & 0x00FFFFFFU);
    }
  }
  SDL_UpdateTexture(entry.texture, nullptr, pixels_.data(), w * static_cast<int>(sizeof(uint32_t)));
  return entry.texture;
}

}  // namespace platform
