#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/sdl/font_library.h"

namespace platform {
namespace {

void Free(TextTexture& picture) {
  if (picture.texture != nullptr) {
    SDL_DestroyTexture(picture.texture);
  }
  if (picture.outline != nullptr) {
    SDL_DestroyTexture(picture.outline);
  }
  picture = {};
}

// The width of the widest of the text's lines, in pixels.
int WidestLine(TTF_Font* font, const char* text) {
  int widest = 0;
  std::string line;
  for (const char* c = text;; ++c) {
    if (*c == '\n' || *c == '\0') {
      int w = 0;
      int h = 0;
      if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) {
        widest = std::max(widest, w);
      }
      line.clear();
      if (*c == '\0') {
        break;
      }
    } else {
      line.push_back(*c);
    }
  }
  return widest;
}

}  // namespace

size_t TextCache::PictureKeyHash::operator()(const PictureKey& key) const {
  size_t h = std::hash<std::string>{}(key.text);
  const TextStyle& s = key.style;
  for (const int part :
       {s.pixelSize, s.bold ? 1 : 0, static_cast<int>(s.align), s.outlinePixels, s.maxWidth, s.minPixelSize}) {
    h ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
  for (auto& [key, picture] : pictures_) {
    Free(picture.texture);
  }
}

const TextTexture* TextCache::Get(const void* owner, ObjectHandle object, uint64_t version, std::string_view text,
                                  const TextStyle& style) {
  auto [it, added] = owners_.try_emplace(owner);
  Owner& o = it->second;
  if (added || !(o.object == object) || o.version != version || !(o.style == style)) {
    Picture* previous = o.picture;
    o.picture = &Acquire(text, style);
    ++o.picture->users;
    if (previous != nullptr) {
      --previous->users;
    }
    o.object = object;
    o.version = version;
    o.style = style;
  }
  o.lastUsed = frame_;
  o.picture->lastUsed = frame_;
  return o.picture->texture.texture != nullptr ? &o.picture->texture : nullptr;
}

TextCache::Picture& TextCache::Acquire(std::string_view text, const TextStyle& style) {
  PictureKey key{std::string(text), style};
  auto [it, added] = pictures_.try_emplace(std::move(key));
  if (added) {
    Rasterise(it->second.texture, it->first.text, style);
  }
  return it->second;
}

void TextCache::EndFrame() {
  for (auto it = owners_.begin(); it != owners_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      --it->second.picture->users;
      it = owners_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.users <= 0 && frame_ - it->second.lastUsed > kKeepFrames) {
      Free(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

int TextCache::FittingSize(const TextStyle& style, const char* text) {
  int size = style.pixelSize;
  if (style.maxWidth <= 0) {
    return size;
  }
  const int smallest = std::clamp(style.minPixelSize, 2, size);
  // The rim widens the text on both sides and does not shrink with it.
  const int room = style.maxWidth - 2 * style.outlinePixels;
  while (size > smallest) {
    TTF_Font* font = fonts_.Get(size, style.bold);
    const int width = font != nullptr ? WidestLine(font, text) : 0;
    if (width <= room) {
      break;
    }
    // Glyphs grow about in proportion to the size: one guess, then a step at a time for the rest.
    const int guess = room > 0 ? size * room / width : smallest;
    size = std::max(smallest, std::min(size - 1, guess));
  }
  return size;
}

SDL_Surface* TextCache::Render(int pixelSize, bool bold, TextAlign align, const char* text) {
  TTF_Font* font = fonts_.Get(pixelSize, bold);
  if (font == nullptr) {
    return nullptr;
  }
  switch (align) {
    case TextAlign::Left:
      TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
      break;
    case TextAlign::Right:
      TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_RIGHT);
      break;
    case TextAlign::Center:
      TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
      break;
  }
  // A wrap length of 0 breaks lines at the text's own newlines only, as the canvas texts expect.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0);
  if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  return surface;
}

SDL_Surface* TextCache::Outline(const SDL_Surface& glyphs, int radius) {
  const int w = glyphs.w + 2 * radius;
  const int h = glyphs.h + 2 * radius;
  SDL_Surface* rim = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (rim == nullptr) {
    return nullptr;
  }
  // The glyphs' alpha with a clear margin of twice the radius, so that every offset of the disc
  // from every rim pixel reads inside it without a test.
  const int margin = 2 * radius;
  const int aw = glyphs.w + 2 * margin;
  const int ah = glyphs.h + 2 * margin;
  alpha_.assign(static_cast<size_t>(aw) * static_cast<size_t>(ah), 0);
  for (int y = 0; y < glyphs.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) +
                                                      static_cast<ptrdiff_t>(y) * glyphs.pitch);
    uint8_t* out = &alpha_[static_cast<size_t>(y + margin) * static_cast<size_t>(aw) + static_cast<size_t>(margin)];
    for (int x = 0; x < glyphs.w; ++x) {
      out[x] = static_cast<uint8_t>(row[x] >> 24);
    }
  }
  // Each rim pixel takes the strongest glyph coverage within the radius, softened over the last
  // pixel of the disc so the rim's own edge stays smooth.
  offsets_.clear();
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight =
          std::clamp(static_cast<float>(radius) + 0.5F - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0F, 1.0F);
      if (weight > 0) {
        offsets_.push_back({dy * aw + dx, static_cast<uint32_t>(std::lround(weight * 256))});
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rim->pixels) + static_cast<ptrdiff_t>(y) * rim->pitch);
    // Rim pixel (x, y) lies over glyph pixel (x - radius, y - radius), which is padded pixel
    // (x + radius, y + radius).
    const uint8_t* centre =
        &alpha_[static_cast<size_t>(y + radius) * static_cast<size_t>(aw) + static_cast<size_t>(radius)];
    for (int x = 0; x < w; ++x) {
      uint32_t strongest = 0;
      for (const DiscOffset& o : offsets_) {
        strongest = std::max(strongest, centre[x + o.offset] * o.weight);
      }
      // The rim lies around the glyphs, not under them: a translucent text shows its ground through
      // itself, as it would without a rim, rather than its own rim.
      const uint32_t inside = centre[x];
      const uint32_t value = (strongest * (255 - inside) + 255 * 128) / (255 * 256);
      out[x] = (value << 24) | 0x00FFFFFFU;
    }
  }
  return rim;
}

SDL_Texture* TextCache::Upload(SDL_Surface* surface, int& width, int& height) {
  if (surface == nullptr) {
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  width = surface->w;
  height = surface->h;
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
}

void TextCache::Rasterise(TextTexture& picture, const std::string& text, const TextStyle& style) {
  ++rasterisations_;
  if (text.empty() || style.pixelSize < 2) {
    return;
  }
  picture.pixelSize = FittingSize(style, text.c_str());
  SDL_Surface* glyphs = Render(picture.pixelSize, style.bold, style.align, text.c_str());
  if (glyphs == nullptr) {
    return;
  }
  if (style.outlinePixels > 0) {
    SDL_Surface* rim = Outline(*glyphs, style.outlinePixels);
    picture.outline = Upload(rim, picture.outlineWidth, picture.outlineHeight);
    SDL_FreeSurface(rim);
  }
  picture.texture = Upload(glyphs, picture.width, picture.height);
  SDL_FreeSurface(glyphs);
}

}  // namespace platform
