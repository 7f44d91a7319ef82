#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl/font_library.h"

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
  for (auto& [owner, entry] : entries_) {
    if (entry.picture.texture != nullptr) {
      SDL_DestroyTexture(entry.picture.texture);
    }
  }
}

const TextTexture* TextCache::Get(const void* owner, ObjectHandle object, uint64_t version, std::string_view text,
                                  int pixelSize, bool bold, TextAlign align) {
  auto [it, added] = entries_.try_emplace(owner);
  Entry& e = it->second;
  if (added || !(e.object == object) || e.version != version || e.pixelSize != pixelSize || e.bold != bold ||
      e.align != align) {
    e.object = object;
    e.version = version;
    e.pixelSize = pixelSize;
    e.bold = bold;
    e.align = align;
    Rasterise(e, text);
  }
  e.lastUsed = frame_;
  return e.picture.texture != nullptr ? &e.picture : nullptr;
}

void TextCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.picture.texture != nullptr) {
        SDL_DestroyTexture(it->second.picture.texture);
      }
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

void TextCache::Rasterise(Entry& entry, std::string_view text) {
  if (entry.picture.texture != nullptr) {
    SDL_DestroyTexture(entry.picture.texture);
  }
  entry.picture = {};
  ++rasterisations_;
  TTF_Font* font = fonts_.Get(entry.pixelSize, entry.bold);
  if (font == nullptr || text.empty()) {
    return;
  }
  switch (entry.align) {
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
  const std::string line(text);
  // A wrap length of 0 breaks lines at the text's own newlines only, as the canvas texts expect.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (surface == nullptr) {
    return;
  }
  entry.picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.picture.width = surface->w;
  entry.picture.height = surface->h;
  SDL_FreeSurface(surface);
  if (entry.picture.texture != nullptr) {
    SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
  }
}

}  // namespace platform
