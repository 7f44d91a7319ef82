#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"
#include "platform/ui/text.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

class FontLibrary;

// How a text is set, in window pixels.
struct TextStyle {
  int pixelSize = 0;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  // The rim around every glyph; 0 for none.
  int outlinePixels = 0;
  // The widest the text may be set; a wider one is set smaller, down to `minPixelSize`. 0: no limit.
  int maxWidth = 0;
  int minPixelSize = 0;

  bool operator==(const TextStyle&) const = default;
};

// A text rasterised in white; the renderer tints it with the text's colour when drawing, so a colour
// change costs nothing. An outlined text has a second, white picture of its glyphs grown by the
// rim on every side, tinted with the outline's colour and drawn first, centred on the same point.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  SDL_Texture* outline = nullptr;
  int outlineWidth = 0;
  int outlineHeight = 0;
  int pixelSize = 0;  // the size it was set at, after any shrinking to fit
};

// The rasterised texts of the canvas, one per drawing component. A text is laid out again only when
// its version or style changes; a component that was not drawn for a while (hidden panel, destroyed
// pop-up) gives its textures back.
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
                                       const TextStyle& style);
  // Ends a drawn frame: textures unused for `kKeepFrames` frames are freed.
  void EndFrame();

  [[nodiscard]] uint64_t rasterisations() const { return rasterisations_; }
  [[nodiscard]] size_t size() const { return entries_.size(); }

  static constexpr uint64_t kKeepFrames = 120;

 private:
  struct Entry {
    ObjectHandle object;
    uint64_t version = 0;
    TextStyle style;
    uint64_t lastUsed = 0;
    TextTexture picture;
  };

  void Rasterise(Entry& entry, std::string_view text);
  // The largest size from the style's own down to its minimum at which the text fits its width.
  [[nodiscard]] int FittingSize(const TextStyle& style, const char* text);
  // The text's glyphs in white on clear; null without a font.
  SDL_Surface* Render(int pixelSize, bool bold, TextAlign align, const char* text);
  // The glyphs grown by a rim of `radius` pixels on every side, in white.
  SDL_Surface* Outline(const SDL_Surface& glyphs, int radius);
  SDL_Texture* Upload(SDL_Surface* surface, int& width, int& height);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::unordered_map<const void*, Entry> entries_;
  uint64_t frame_ = 1;
  uint64_t rasterisations_ = 0;
  struct DiscOffset {
    int dx;
    int dy;
    float weight;
  };
  std::vector<DiscOffset> offsets_;  // the rim's disc, reused between texts
};

}  // namespace platform
