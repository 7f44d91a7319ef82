/*
 * Loads sprites from PNG files on first request and keeps each as a texture shrunk to the current
 * pixel scale, beside the pixels it was made from. A request looks the path up and, when the entry
 * is new or stale, decodes the file, converts it to 32-bit ARGB, shrinks it and uploads it.
 * Changing the scale drops the textures at once but reloads each one only when it is next asked
 * for. A path that fails is remembered as missing, so later requests return null without going
 * back to the disk.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

// Reads each pixel as 32 bits, so the surface must already be in a four-byte format such as
// Decode's ARGB8888. A single pixel with alpha 254 is enough to make the answer false.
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

// The renderer must still exist here, since SDL destroys a renderer's textures along with it.
TextureCache::~TextureCache() {
  for (auto& [path, entry] : sprites_) {
    DropTexture(entry);
  }
}

void TextureCache::DropTexture(Entry& entry) {
  if (entry.sprite.texture != nullptr) {
    SDL_DestroyTexture(entry.sprite.texture);
    entry.sprite.texture = nullptr;
  }
  if (entry.pixels != nullptr) {
    SDL_FreeSurface(entry.pixels);
    entry.pixels = nullptr;
  }
  // This pointer only borrows the surface that the entry owns, so it must not outlive it.
  entry.sprite.pixels = nullptr;
}

void TextureCache::SetPixelScale(float scale) {
  scale = std::clamp(scale, 0.01F, 1.0F);
  // The comparison is with the scale last applied, so a run of tiny changes still takes effect
  // once they add up.
  if (std::fabs(scale - scale_) < 1e-4F) {
    return;
  }
  scale_ = scale;
  ++generation_;
  for (auto& [path, entry] : sprites_) {
    DropTexture(entry);
    // Missing sprites are not marked, so a new scale neither retries them nor logs them again.
    entry.stale = !entry.missing;
  }
}

const SpriteTexture* TextureCache::Get(std::string_view spritePath) {
  auto it = sprites_.find(spritePath);
  if (it == sprites_.end()) {
    it = sprites_.emplace(std::string(spritePath), Entry{}).first;
    Load(it->first, it->second);
  } else if (it->second.stale) {
    Load(it->first, it->second);
  }
  return it->second.sprite.texture != nullptr ? &it->second.sprite : nullptr;
}

void TextureCache::Load(const std::string& spritePath, Entry& entry) {
  entry.stale = false;
  if (SDL_Surface* picture = Decode(spritePath)) {
    MakeTexture(entry, picture);
  }
  // Testing the texture covers both a failed decode and a failed upload.
  if (entry.sprite.texture == nullptr) {
    entry.missing = true;
    ++missing_;
  }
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

// Takes ownership of `picture`: it ends up freed or held by the entry.
void TextureCache::MakeTexture(Entry& entry, SDL_Surface* picture) const {
  SpriteTexture& sprite = entry.sprite;
  sprite.width = picture->w;
  sprite.height = picture->h;
  sprite.opaque = FullyOpaque(picture);
  // At scale 0.5 a width of 101 gives 50.5, rounded to 51; a 1-pixel side at 0.25 rounds to 0 and
  // is held at 1.
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->w) * scale_)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->h) * scale_)));
  SDL_Surface* pixels = picture;
  if (w != picture->w || h != picture->h) {
    // Should the shrinking fail, the picture serves at its own size, only slower to draw.
    SDL_Surface* shrunk = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shrunk != nullptr && SDL_SoftStretchLinear(picture, nullptr, shrunk, nullptr) == 0) {
      SDL_FreeSurface(picture);
      pixels = shrunk;
    } else {
      SDL_FreeSurface(shrunk);
    }
  }
  sprite.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  sprite.texWidth = pixels->w;
  sprite.texHeight = pixels->h;
  if (sprite.texture == nullptr) {
    SDL_FreeSurface(pixels);
    log_.EngineError(std::string("a sprite could not become a texture: ") + SDL_GetError());
    return;
  }
  // The pixels at the window's scale stay, a quarter of the picture's memory at the usual half
  // scale, so that the renderer can make its ready-drawn copies from exactly what the texture holds.
  entry.pixels = pixels;
  sprite.pixels = pixels;
  SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
}

}  // namespace platform
