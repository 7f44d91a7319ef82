#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Image;
class RenderTexture;
struct SpriteTexture;

// Covers that wear away: an image with a cutout mask drawn as its picture (or plain colour) with
// the painted pixels of the mask made see-through. The software renderer has no blend mode that
// subtracts one texture from another, so the cover is composed on the CPU into a streaming texture
// the size of the mask, and only again when the mask or the picture has changed.
class CutoutImages {
 public:
  explicit CutoutImages(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~CutoutImages();
  CutoutImages(const CutoutImages&) = delete;
  CutoutImages& operator=(const CutoutImages&) = delete;

  // The composed cover of `image`; null when it cannot be made.
  SDL_Texture* Compose(const Image& image, const SpriteTexture* sprite, const RenderTexture& mask);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t maskVersion = 0;
    const SpriteTexture* sprite = nullptr;
  };

  SDL_Renderer* renderer_;
  std::unordered_map<const Image*, Entry> entries_;
  std::vector<uint32_t> pixels_;
};

}  // namespace platform
