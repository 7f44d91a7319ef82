#pragma once

#include <cstdint>
#include <string>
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

// The rasterised texts of the canvas. Each drawing component holds the picture of its current
// text, laid out again only when its version or style changes; components showing the same text in
// the same style share one picture, so a pop-up made again with the same number costs nothing. A
// component that was not drawn for a while (hidden panel, destroyed pop-up) lets its picture go, and
// a picture nobody has shown for as long is freed.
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
  // Ends a drawn frame: owners and pictures unused for `kKeepFrames` frames are let go.
  void EndFrame();

  [[nodiscard]] uint64_t rasterisations() const { return rasterisations_; }
  [[nodiscard]] size_t size() const { return owners_.size(); }
  [[nodiscard]] size_t pictures() const { return pictures_.size(); }

  static constexpr uint64_t kKeepFrames = 120;

 private:
  struct PictureKey {
    std::string text;
    TextStyle style;
    bool operator==(const PictureKey&) const = default;
  };
  struct PictureKeyHash {
    size_t operator()(const PictureKey& key) const;
  };
  struct Picture {
    TextTexture texture;
    int users = 0;
    uint64_t lastUsed = 0;
  };
  struct Owner {
    ObjectHandle object;
    uint64_t version = 0;
    TextStyle style;
    uint64_t lastUsed = 0;
    Picture* picture = nullptr;
  };

  // The picture of a text in a style, set now if no one has it.
  Picture& Acquire(std::string_view text, const TextStyle& style);
  void Rasterise(TextTexture& picture, const std::string& text, const TextStyle& style);
  // The largest size from the style's own down to its minimum at which the text fits its width.
  [[nodiscard]] int FittingSize(const TextStyle& style, const char* text);
  // The text's glyphs in white on clear; null without a font.
  SDL_Surface* Render(int pixelSize, bool bold, TextAlign align, const char* text);
  // The glyphs grown by a rim of `radius` pixels on every side, in white.
  SDL_Surface* Outline(const SDL_Surface& glyphs, int radius);
  SDL_Texture* Upload(SDL_Surface* surface, int& width, int& height);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::unordered_map<const void*, Owner> owners_;
  // Node-based, so the owners' pointers stay valid while others come and go.
  std::unordered_map<PictureKey, Picture, PictureKeyHash> pictures_;
  uint64_t frame_ = 1;
  uint64_t rasterisations_ = 0;
  struct DiscOffset {
    int offset;       // in the padded glyph alpha below
    uint32_t weight;  // of 256
  };
  std::vector<DiscOffset> offsets_;  // the rim's disc, reused between texts
  std::vector<uint8_t> alpha_;       // the glyphs' alpha with a clear margin of the rim's width
};

}  // namespace platform
