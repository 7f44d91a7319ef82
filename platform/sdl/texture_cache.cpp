#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

bool FullyOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path spriteFolder, Log& log)
    : renderer_(renderer), folder_(std::move(spriteFolder)), log_(log) {}

TextureCache::~TextureCache() {
  for (auto& [path, entry] : sprites_) {
    DropTexture(entry);
    if (entry.picture != nullptr) {
      SDL_FreeSurface(entry.picture);
    }
  }
}

void TextureCache::DropTexture(Entry& entry) {
  if (entry.sprite.texture != nullptr) {
    SDL_DestroyTexture(entry.sprite.texture);
    entry.sprite.texture = nullptr;
  }
  if (entry.shrunk != nullptr) {
    SDL_FreeSurface(entry.shrunk);
    entry.shrunk = nullptr;
  }
  entry.sprite.pixels = nullptr;
}

void TextureCache::SetPixelScale(float scale) {
  scale = std::clamp(scale, 0.01F, 1.0F);
  if (std::fabs(scale - scale_) < 1e-4F) {
    return;
  }
  scale_ = scale;
  ++generation_;
  for (auto& [path, entry] : sprites_) {
    DropTexture(entry);
    if (entry.picture != nullptr) {
      MakeTexture(entry);
    }
  }
}

const SpriteTexture* TextureCache::Get(std::string_view spritePath) {
  auto it = sprites_.find(spritePath);
  if (it == sprites_.end()) {
    std::string key(spritePath);
    Entry entry;
    entry.picture = Decode(key);
    if (entry.picture != nullptr) {
      MakeTexture(entry);
    }
    if (entry.sprite.texture == nullptr) {
      ++missing_;
    }
    it = sprites_.emplace(std::move(key), entry).first;
  }
  return it->second.sprite.texture != nullptr ? &it->second.sprite : nullptr;
}

SDL_Surface* TextureCache::Decode(const std::string& spritePath) {
  // A sprite path comes from scene data; one that climbs out of the sprite folder is refused.
  if (spritePath.empty() || spritePath.find("..") != std::string::npos || spritePath.front() == '/') {
    log_.EngineError("sprite '" + spritePath + "' is not a sprite path; drawn as a plain rectangle");
    return nullptr;
  }
  const std::filesystem::path file = folder_ / (spritePath + ".png");
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) {
    log_.EngineInfo("sprite '" + spritePath + "' not found (" + file.string() + "); drawn as a plain rectangle");
    return nullptr;
  }
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (picture == nullptr) {
    log_.EngineError("sprite '" + spritePath + "' could not be converted: " + SDL_GetError());
  }
  return picture;
}

void TextureCache::MakeTexture(Entry& entry) const {
  SDL_Surface* picture = entry.picture;
  SpriteTexture& sprite = entry.sprite;
  sprite.width = picture->w;
  sprite.height = picture->h;
  sprite.opaque = FullyOpaque(picture);
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->w) * scale_)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->h) * scale_)));
  SDL_Surface* shrunk = nullptr;
  if (w != picture->w || h != picture->h) {
    shrunk = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shrunk != nullptr && SDL_SoftStretchLinear(picture, nullptr, shrunk, nullptr) != 0) {
      SDL_FreeSurface(shrunk);
      shrunk = nullptr;
    }
  }
  SDL_Surface* source = shrunk != nullptr ? shrunk : picture;
  sprite.texture = SDL_CreateTextureFromSurface(renderer_, source);
  sprite.texWidth = source->w;
  sprite.texHeight = source->h;
  if (sprite.texture == nullptr) {
    if (shrunk != nullptr) {
      SDL_FreeSurface(shrunk);
    }
    log_.EngineError(std::string("a sprite could not become a texture: ") + SDL_GetError());
    return;
  }
  // The shrunk pixels stay, a quarter of the picture's memory at the usual half scale, so that the
  // renderer can make its ready-drawn copies from exactly what the texture holds.
  entry.shrunk = shrunk;
  sprite.pixels = source;
  SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
}

}  // namespace platform
