#include "platform/sdl/sprite_variants.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/texture_cache.h"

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

// Narrows [from, to) to the steps x at which start + step * x lies within [lo, hi).
void Span(float start, float step, float lo, float hi, int& from, int& to) {
  if (std::fabs(step) < 1e-6F) {
    if (start < lo || start >= hi) {
      to = from;
    }
    return;
  }
  // Kept within a range a row can have, so that the conversions below stay defined.
  constexpr float kFar = 1e6F;
  float a = std::clamp((lo - start) / step, -kFar, kFar);
  float b = std::clamp((hi - start) / step, -kFar, kFar);
  if (a > b) {
    std::swap(a, b);
  }
  // A pixel either way: the tests in the loop settle the edges exactly.
  from = std::max(from, static_cast<int>(std::floor(a)) - 1);
  to = std::min(to, static_cast<int>(std::ceil(b)) + 1);
}

// The picture mirrored within its rectangle, then turned clockwise about `centre` (pixels from its
// top-left corner), into a new picture just large enough to hold it. Sampling goes through
// premultiplied colour, so the transparent surroundings never darken the edges. `offset` receives
// where the new picture's top-left corner lies from the old one's.
SDL_Surface* Turned(const SDL_Surface* picture, bool mirrored, float angleDegrees, Vec2 centre, bool smooth,
                    Vec2& offset) {
  const int w = picture->w;
  const int h = picture->h;
  const float rad = angleDegrees * std::numbers::pi_v<float> / 180.0F;
  // Exact at quarter turns, which then move whole pixels.
  const auto snap = [](float v) {
    return std::fabs(v) < 1e-6F ? 0.0F : std::fabs(std::fabs(v) - 1) < 1e-6F ? std::copysign(1.0F, v) : v;
  };
  const float c = snap(std::cos(rad));
  const float s = snap(std::sin(rad));
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float maxY = 0;
  bool first = true;
  for (const Vec2 corner : {Vec2{0, 0}, Vec2{static_cast<float>(w), 0}, Vec2{0, static_cast<float>(h)},
                            Vec2{static_cast<float>(w), static_cast<float>(h)}}) {
    const float dx = corner.x - centre.x;
    const float dy = corner.y - centre.y;
    const float x = dx * c - dy * s;
    const float y = dx * s + dy * c;
    minX = first ? x : std::min(minX, x);
    maxX = first ? x : std::max(maxX, x);
    minY = first ? y : std::min(minY, y);
    maxY = first ? y : std::max(maxY, y);
    first = false;
  }
  // The centre in the new picture, a pixel in from the turned corners for the filtered edge. Its
  // fraction of a pixel is the one that puts the new pixels on the old ones wherever a turn allows
  // it (no turn, quarter turns), so those move pixels one for one instead of blurring them.
  const float ax = 0.5F + (centre.x - 0.5F) * c - (centre.y - 0.5F) * s;
  const float ay = 0.5F + (centre.x - 0.5F) * s + (centre.y - 0.5F) * c;
  const float ox = ax + std::ceil(-minX - ax) + 1;
  const float oy = ay + std::ceil(-minY - ay) + 1;
  const int ow = static_cast<int>(std::ceil(ox + maxX)) + 1;
  const int oh = static_cast<int>(std::ceil(oy + maxY)) + 1;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) {
    return nullptr;
  }
  offset = {centre.x - ox, centre.y - oy};

  // Alpha and premultiplied colour of every pixel, read once, with a clear border a pixel wide so
  // that sampling past the edges needs no test. Both pictures are ARGB8888.
  const int bw = w + 2;
  const int bh = h + 2;
  std::vector<float> prem(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4, 0.0F);
  for (int y = 0; y < h; ++y) {
    const Uint32* row = RowAt(picture->pixels, picture->pitch, y);
    float* p = &prem[(static_cast<size_t>(y + 1) * static_cast<size_t>(bw) + 1) * 4];
    for (int x = 0; x < w; ++x, p += 4) {
      const Uint32 v = row[x];
      const auto alpha = static_cast<float>(v >> 24);
      p[0] = alpha;
      p[1] = static_cast<float>((v >> 16) & 0xFF) * alpha;
      p[2] = static_cast<float>((v >> 8) & 0xFF) * alpha;
      p[3] = static_cast<float>(v & 0xFF) * alpha;
    }
  }
  const auto at = [&](int bx, int by) {
    return &prem[(static_cast<size_t>(by) * static_cast<size_t>(bw) + static_cast<size_t>(bx)) * 4];
  };
  const auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v + 0.5F, 0.0F, 255.0F)); };

  // Along a row of the new picture the point read moves by a fixed step in the old one.
  const float stepX = mirrored ? -c : c;
  const float stepY = -s;
  for (int y = 0; y < oh; ++y) {
    Uint32* row = RowAt(out->pixels, out->pitch, y);
    std::fill(row, row + ow, 0U);
    // Back from the new picture's pixel to the point of the old one it shows.
    const float py = static_cast<float>(y) + 0.5F - oy;
    const float px0 = 0.5F - ox;
    float startX = px0 * c + py * s + centre.x;
    const float startY = -px0 * s + py * c + centre.y;
    if (mirrored) {
      startX = static_cast<float>(w) - startX;
    }
    // Only the stretch of the row whose points fall on the old picture (or within half a pixel of
    // it, where the filter still reaches) is worked out.
    int from = 0;
    int to = ow;
    Span(startX, stepX, -0.5F, static_cast<float>(w) + 0.5F, from, to);
    Span(startY, stepY, -0.5F, static_cast<float>(h) + 0.5F, from, to);
    for (int x = from; x < to; ++x) {
      const float sx = startX + stepX * static_cast<float>(x);
      const float sy = startY + stepY * static_cast<float>(x);
      float v[4];
      if (smooth) {
        // Bordered texel coordinates, shifted by one more so that truncation floors.
        const float fx = sx + 0.5F + 1.0F;
        const float fy = sy + 0.5F + 1.0F;
        if (fx < 1.0F || fy < 1.0F || fx >= static_cast<float>(bw) || fy >= static_cast<float>(bh)) {
          continue;
        }
        const int ix = static_cast<int>(fx) - 1;
        const int iy = static_cast<int>(fy) - 1;
        const float wx = fx - static_cast<float>(ix + 1);
        const float wy = fy - static_cast<float>(iy + 1);
        const float* t00 = at(ix, iy);
        const float* t10 = t00 + 4;
        const float* t01 = at(ix, iy + 1);
        const float* t11 = t01 + 4;
        for (int k = 0; k < 4; ++k) {
          const float top = t00[k] + (t10[k] - t00[k]) * wx;
          const float bottom = t01[k] + (t11[k] - t01[k]) * wx;
          v[k] = top + (bottom - top) * wy;
        }
      } else {
        if (sx < 0 || sy < 0 || sx >= static_cast<float>(w) || sy >= static_cast<float>(h)) {
          continue;
        }
        const float* t = at(static_cast<int>(sx) + 1, static_cast<int>(sy) + 1);
        std::copy(t, t + 4, v);
      }
      if (v[0] < 0.5F) {
        continue;
      }
      const float unmultiply = 1.0F / v[0];
      row[x] = (byte(v[0]) << 24) | (byte(v[1] * unmultiply) << 16) | (byte(v[2] * unmultiply) << 8) |
               byte(v[3] * unmultiply);
    }
  }
  return out;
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
  Key key;
  key.sprite = &sprite;
  key.kind = Kind::Tinted;
  key.tint = (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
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
  SDL_Surface* resized = Resized(sprite.pixels, width, height, smooth);
  if (resized == nullptr) {
    return nullptr;
  }
  if (key.angleSteps == 0) {
    if (mirrored) {
      MirrorRows(resized);
    }
    return Keep(key, resized, {0, 0});
  }
  Vec2 offset;
  SDL_Surface* turned =
      Turned(resized, mirrored, angle, {static_cast<float>(key.centreX) / 4, static_cast<float>(key.centreY) / 4},
             smooth, offset);
  SDL_FreeSurface(resized);
  return Keep(key, turned, offset);
}

void SpriteVariants::EndFrame() {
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
