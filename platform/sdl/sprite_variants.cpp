#include "platform/sdl/sprite_variants.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/sdl/texture_cache.h"
#include "platform/sdl/turned_picture.h"

namespace platform {
namespace {

// Row y of 32-bit pixels that are `pitch` bytes apart.
Uint32* RowAt(void* pixels, int pitch, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
}

// A surface header over the sprite's pixels, so that a blit's tint or blend settings never touch
// the surface the texture cache keeps.
SDL_Surface* ViewOf(const SDL_Surface* pixels) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32, pixels->pitch,
                                            pixels->format->format);
}

// The pixels at another size, resampled the way the renderer resamples that texture when it draws
// it at that size.
SDL_Surface* Resized(const SDL_Surface* pixels, int width, int height, bool smooth) {
  SDL_Surface* view = ViewOf(pixels);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (view == nullptr || out == nullptr) {
    SDL_FreeSurface(view);
    SDL_FreeSurface(out);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
  int result = 0;
  if (width == pixels->w && height == pixels->h) {
    result = SDL_BlitSurface(view, nullptr, out, nullptr);
  } else {
    result = smooth ? SDL_SoftStretchLinear(view, nullptr, out, nullptr) : SDL_SoftStretch(view, nullptr, out, nullptr);
  }
  SDL_FreeSurface(view);
  if (result != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

void MirrorRows(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    Uint32* row = RowAt(s->pixels, s->pitch, y);
    std::reverse(row, row + s->w);
  }
}

// What each value of each channel becomes when the renderer copies an ARGB8888 picture tinted by
// (r, g, b) into a picture of `format`, read off one blit of all 256 values.
bool TintTable(uint8_t r, uint8_t g, uint8_t b, uint32_t format, uint8_t table[3][256]) {
  SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* tinted = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, format);
  bool ok = ramp != nullptr && tinted != nullptr;
  if (ok) {
    auto* values = static_cast<Uint32*>(ramp->pixels);
    for (Uint32 v = 0; v < 256; ++v) {
      values[v] = 0xFF000000U | (v << 16) | (v << 8) | v;
    }
    SDL_SetSurfaceBlendMode(ramp, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(ramp, r, g, b);
    ok = SDL_BlitSurface(ramp, nullptr, tinted, nullptr) == 0;
  }
  if (ok) {
    const auto* out = static_cast<const Uint32*>(tinted->pixels);
    for (int v = 0; v < 256; ++v) {
      SDL_GetRGB(out[v], tinted->format, &table[0][v], &table[1][v], &table[2][v]);
    }
  }
  SDL_FreeSurface(ramp);
  SDL_FreeSurface(tinted);
  return ok;
}

bool Smooth(const SpriteTexture& sprite) {
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  return SDL_GetTextureScaleMode(sprite.texture, &mode) == 0 && mode != SDL_ScaleModeNearest;
}

}  // namespace

size_t SpriteVariants::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.sprite);
  for (const int64_t part :
       {int64_t{static_cast<int>(k.kind)}, int64_t{k.width}, int64_t{k.height}, int64_t{k.angleSteps},
        int64_t{k.centreX}, int64_t{k.centreY}, int64_t{k.tint}, int64_t{k.mirrored ? 1 : 0}}) {
    h ^= std::hash<int64_t>{}(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

SpriteVariants::SpriteVariants(SDL_Renderer* renderer, size_t byteBudget) : renderer_(renderer), budget_(byteBudget) {
  // Tinted copies take the window's format, so that copying one is a plain copy of memory.
  windowFormat_ = SDL_PIXELFORMAT_RGB888;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer); window != nullptr) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format != SDL_PIXELFORMAT_UNKNOWN && SDL_BITSPERPIXEL(format) == 32) {
      windowFormat_ = format;
    }
  }
}

SpriteVariants::~SpriteVariants() {
  Clear();
}

void SpriteVariants::Clear() {
  for (auto& [key, entry] : entries_) {
    SDL_DestroyTexture(entry.variant.texture);
  }
  entries_.clear();
  asked_.clear();
  bytes_ = 0;
}

void SpriteVariants::Sync(uint64_t texturesGeneration) {
  if (texturesGeneration != generation_) {
    Clear();
    generation_ = texturesGeneration;
  }
}

const SpriteVariant* SpriteVariants::Find(const Key& key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    return nullptr;
  }
  it->second.lastUsed = frame_;
  return &it->second.variant;
}

const SpriteVariant* SpriteVariants::Keep(const Key& key, SDL_Surface* picture, Vec2 offset) {
  if (picture == nullptr) {
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
  const int width = picture->w;
  const int height = picture->h;
  SDL_FreeSurface(picture);
  if (texture == nullptr) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return Keep(key, texture, width, height, offset);
}

const SpriteVariant* SpriteVariants::Keep(const Key& key, SDL_Texture* texture, int width, int height, Vec2 offset) {
  Entry entry;
  entry.variant = {texture, width, height, offset};
  entry.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  entry.lastUsed = frame_;
  ++made_;
  bytes_ += entry.bytes;
  return &entries_.emplace(key, entry).first->second.variant;
}

const SpriteVariant* SpriteVariants::Tinted(const SpriteTexture& sprite, uint8_t r, uint8_t g, uint8_t b) {
  if (sprite.pixels == nullptr) {
    return nullptr;
  }
  const Key key = Key::Tinted(sprite, r, g, b);
  if (const SpriteVariant* found = Find(key)) {
    return found;
  }
  // The copy is written straight into a texture; what each channel value becomes under the tint
  // is taken from the renderer's own tinted blit of every value, so the copy holds exactly what
  // that blit would have drawn, a table lookup per channel instead of the blit's slow way.
  const SDL_Surface* source = sprite.pixels;
  SDL_PixelFormat* format = SDL_AllocFormat(windowFormat_);
  uint8_t table[3][256];
  bool ok = source->format->format == SDL_PIXELFORMAT_ARGB8888 && format != nullptr && format->Rloss == 0 &&
            format->Gloss == 0 && format->Bloss == 0 && TintTable(r, g, b, windowFormat_, table);
  SDL_Texture* texture = nullptr;
  if (ok) {
    texture = SDL_CreateTexture(renderer_, windowFormat_, SDL_TEXTUREACCESS_STREAMING, source->w, source->h);
    void* pixels = nullptr;
    int pitch = 0;
    ok = texture != nullptr && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (ok) {
      const Uint32 alpha = format->Amask;
      for (int y = 0; y < source->h; ++y) {
        const Uint32* in = RowAt(source->pixels, source->pitch, y);
        Uint32* out = RowAt(pixels, pitch, y);
        for (int x = 0; x < source->w; ++x) {
          const Uint32 v = in[x];
          out[x] = (Uint32{table[0][(v >> 16) & 0xFF]} << format->Rshift) |
                   (Uint32{table[1][(v >> 8) & 0xFF]} << format->Gshift) |
                   (Uint32{table[2][v & 0xFF]} << format->Bshift) | alpha;
        }
      }
      SDL_UnlockTexture(texture);
    }
  }
  SDL_FreeFormat(format);
  if (!ok) {
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return Keep(key, texture, source->w, source->h, {0, 0});
}

const SpriteVariant* SpriteVariants::SteadyTinted(const SpriteTexture& sprite, uint8_t r, uint8_t g, uint8_t b) {
  const Key key = Key::Tinted(sprite, r, g, b);
  if (const SpriteVariant* found = Find(key)) {
    return found;
  }
  auto [it, added] = asked_.try_emplace(key);
  Asked& asked = it->second;
  if (added || asked.last + 1 < frame_) {
    asked.since = frame_;
  }
  asked.last = frame_;
  if (frame_ - asked.since + 1 < kSteadyFrames) {
    return nullptr;
  }
  asked_.erase(it);
  return Tinted(sprite, r, g, b);
}

const SpriteVariant* SpriteVariants::Placed(const SpriteTexture& sprite, int width, int height, bool mirrored,
                                            float angleDegrees, Vec2 centre) {
  if (sprite.pixels == nullptr || width <= 0 || height <= 0) {
    return nullptr;
  }
  Key key;
  key.sprite = &sprite;
  key.kind = Kind::Placed;
  key.width = width;
  key.height = height;
  key.mirrored = mirrored;
  float angle = std::remainder(angleDegrees, 360.0F);
  key.angleSteps = static_cast<int>(std::lround(angle / kAngleStep));
  angle = static_cast<float>(key.angleSteps) * kAngleStep;
  if (key.angleSteps != 0) {
    // Only a turn depends on where its centre is.
    key.centreX = static_cast<int>(std::lround(centre.x * 4));
    key.centreY = static_cast<int>(std::lround(centre.y * 4));
  }
  if (const SpriteVariant* found = Find(key)) {
    return found;
  }
  const bool smooth = Smooth(sprite);
  if (!smooth && key.angleSteps == 0 && !mirrored) {
    // Unfiltered, the renderer's blended resize picks its texels a little differently from a
    // resize done once; such a sprite is drawn straight so that it looks the same either way.
    return nullptr;
  }
  if (key.angleSteps == 0) {
    SDL_Surface* resized = Resized(sprite.pixels, width, height, smooth);
    if (resized != nullptr && mirrored) {
      MirrorRows(resized);
    }
    return Keep(key, resized, {0, 0});
  }
  // A turn is resized and turned in one pass. The copy keeps only the rows and columns that show
  // something: a turned fish leaves its rectangle's corners clear, and every clear pixel kept would
  // be read again each time the copy is blended.
  if (sprite.pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
    return nullptr;
  }
  const TurnedPicture turned(width, height, angle,
                             {static_cast<float>(key.centreX) / 4, static_cast<float>(key.centreY) / 4});
  const int w = turned.width();
  const int h = turned.height();
  turnedPixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  turned.Paint(*sprite.pixels, mirrored, smooth, scratch_, turnedPixels_.data(), w * 4);
  int left = w;
  int right = 0;
  int top = h;
  int bottom = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = &turnedPixels_[static_cast<size_t>(y) * static_cast<size_t>(w)];
    const uint32_t* first = std::find_if(row, row + w, [](uint32_t v) { return v != 0; });
    if (first == row + w) {
      continue;
    }
    const uint32_t* last =
        std::find_if(std::make_reverse_iterator(row + w), std::make_reverse_iterator(row), [](uint32_t v) {
          return v != 0;
        }).base();
    left = std::min(left, static_cast<int>(first - row));
    right = std::max(right, static_cast<int>(last - row));
    top = std::min(top, y);
    bottom = y + 1;
  }
  if (left >= right) {
    // Nothing shows: a single clear pixel stands for it.
    left = 0;
    right = 1;
    top = 0;
    bottom = 1;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, right - left, bottom - top);
  void* pixels = nullptr;
  int pitch = 0;
  if (texture == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    return nullptr;
  }
  for (int y = top; y < bottom; ++y) {
    const uint32_t* row = &turnedPixels_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(left)];
    std::copy(row, row + (right - left), RowAt(pixels, pitch, y - top));
  }
  SDL_UnlockTexture(texture);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const Vec2 offset = turned.offset();
  return Keep(key, texture, right - left, bottom - top,
              {offset.x + static_cast<float>(left), offset.y + static_cast<float>(top)});
}

void SpriteVariants::EndFrame() {
  for (auto it = asked_.begin(); it != asked_.end();) {
    it = it->second.last < frame_ ? asked_.erase(it) : std::next(it);
  }
  if (bytes_ > budget_) {
    std::vector<std::pair<uint64_t, Key>> byAge;
    byAge.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
      byAge.emplace_back(entry.lastUsed, key);
    }
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUsed, key] : byAge) {
      // What this frame drew stays even over the budget: freeing it would only remake it next frame.
      if (bytes_ <= budget_ || lastUsed == frame_) {
        break;
      }
      const auto it = entries_.find(key);
      bytes_ -= it->second.bytes;
      SDL_DestroyTexture(it->second.variant.texture);
      entries_.erase(it);
    }
  }
  ++frame_;
}

}  // namespace platform
