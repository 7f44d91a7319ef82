#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class Log;

// A sprite loaded onto the renderer.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;  // the picture's own size in pixels, which is its size on the canvas
  int height = 0;
  int texWidth = 0;  // the texture's size: the picture shrunk to the window's scale
  int texHeight = 0;
  bool opaque = false;  // no transparent pixel: drawn without blending unless faded
  // The texture's own pixels, from which the renderer makes its ready-drawn copies of the sprite
  // (tinted, resized, turned); null for pictures that have none, such as texts.
  const SDL_Surface* pixels = nullptr;
};

// The sprites of the asset folder as renderer textures, loaded on first use from
// sprites/<path>.png and kept for the life of the window. Textures are made at the window's scale,
// so that the usual sprite, drawn at its own size, is copied pixel for pixel instead of being
// shrunk again every frame (the software renderer spends most of a frame on that otherwise). The
// decoded picture goes once its texture is made: at the usual half scale it holds four times the
// texture's memory, and a window of another size reads the file again, one sprite at a time as it
// is next drawn. A sprite that is missing or unreadable is reported once and remembered as missing,
// so the renderer can draw its stand-in every frame without touching the disk again.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::filesystem::path spriteFolder, Log& log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Window pixels per canvas unit; a change drops every texture, each made again from its file
  // when it is next asked for.
  void SetPixelScale(float scale);
  // The sprite's texture, or null when there is no such picture.
  [[nodiscard]] const SpriteTexture* Get(std::string_view spritePath);
  [[nodiscard]] size_t missingCount() const { return missing_; }
  // Goes up whenever the textures are remade, so copies made from them can tell they are stale.
  [[nodiscard]] uint64_t generation() const { return generation_; }

 private:
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Entry {
    // The texture's own pixels at the window's scale, kept for the renderer's copies.
    SDL_Surface* pixels = nullptr;
    SpriteTexture sprite;
    bool missing = false;  // no such picture, or an unreadable one: reported once, never read again
    bool stale = false;    // made at another scale: read again on the next use
  };

  SDL_Surface* Decode(const std::string& spritePath);
  // Reads the sprite's file and makes its texture at the current scale; missing when it cannot.
  void Load(const std::string& spritePath, Entry& entry);
  // Makes the texture from a decoded picture, which it takes over.
  void MakeTexture(Entry& entry, SDL_Surface* picture) const;
  static void DropTexture(Entry& entry);

  SDL_Renderer* renderer_;
  std::filesystem::path folder_;
  Log& log_;
  float scale_ = 1;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> sprites_;
  size_t missing_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace platform
