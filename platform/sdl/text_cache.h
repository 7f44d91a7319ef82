#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/scene/handle.h"
#include "platform/ui/text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FontLibrary;

// A text rasterised in white; the renderer tints it with the text's colour when drawing, so a colour
// change costs nothing.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// The rasterised texts of the canvas, one per drawing component. A text is laid out again only when
// its version, pixel size, weight or alignment changes; a component that was not drawn for a while
// (hidden panel, destroyed pop-up) gives its texture back.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `owner` is the component that shows the text and `object` its object: a component freed and
  // another one made at the same address on a new object never inherits the old picture. Null when
  // there is nothing to draw (empty text, no font).
  [[nodiscard]] const TextTexture* Get(const void* owner, ObjectHandle object, uint64_t version, std::string_view text,
                                       int pixelSize, bool bold, TextAlign align);
  // Ends a drawn frame: textures unused for `kKeepFrames` frames are freed.
  void EndFrame();

  [[nodiscard]] uint64_t rasterisations() const { return rasterisations_; }
  [[nodiscard]] size_t size() const { return entries_.size(); }

  static constexpr uint64_t kKeepFrames = 120;

 private:
  struct Entry {
    ObjectHandle object;
    uint64_t version = 0;
    int pixelSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    uint64_t lastUsed = 0;
    TextTexture picture;
  };

  void Rasterise(Entry& entry, std::string_view text);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::unordered_map<const void*, Entry> entries_;
  uint64_t frame_ = 1;
  uint64_t rasterisations_ = 0;
};

}  // namespace platform
