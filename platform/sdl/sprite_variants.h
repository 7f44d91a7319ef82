#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

struct SpriteTexture;

// A sprite's picture made ready for one way of drawing it, so that drawing it is a plain copy.
struct SpriteVariant {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  // Where the picture's top-left corner lies from the top-left corner of the rectangle the sprite
  // is drawn in, before any turn, in window pixels. Zero unless the sprite is turned.
  Vec2 offset;
};

// Ready-drawn copies of sprites, for the software renderer: tinting, resizing and turning a picture
// as it is copied cost it far more per pixel than a straight copy, and the game draws the same
// sprites the same way frame after frame (the sea's tiles shaded by depth, the catch hanging from the
// hook at fixed angles, fish a little larger than their sprites). A copy is made on first use and
// kept while there is room: beyond `byteBudget` the copies drawn longest ago go first.
class SpriteVariants {
 public:
  static constexpr size_t kDefaultBudget = size_t{24} << 20;
  // Turns are kept to this step, in degrees: a catch swaying slowly on the line then reuses its copy
  // for a few frames, and the tail of the longest fish, turned about its head, stays within half a
  // pixel of where it belongs.
  static constexpr float kAngleStep = 0.25F;

  explicit SpriteVariants(SDL_Renderer* renderer, size_t byteBudget = kDefaultBudget);
  ~SpriteVariants();
  SpriteVariants(const SpriteVariants&) = delete;
  SpriteVariants& operator=(const SpriteVariants&) = delete;

  // Forgets every copy when the sprites' textures have been remade since the last call.
  void Sync(uint64_t texturesGeneration);

  // An opaque sprite with its tint applied, in the window's own pixel format, for a copy without
  // blending. Null when the sprite keeps no pixels or the copy cannot be made.
  [[nodiscard]] const SpriteVariant* Tinted(const SpriteTexture& sprite, uint8_t r, uint8_t g, uint8_t b);
  // The same, but made only once the tint has been asked for on `kSteadyFrames` frames running;
  // null until then. The sea rushing past as the view drops shows each tile for a frame or two,
  // and tinting just the part that shows costs less than a copy of the whole tile.
  [[nodiscard]] const SpriteVariant* SteadyTinted(const SpriteTexture& sprite, uint8_t r, uint8_t g, uint8_t b);
  static constexpr uint64_t kSteadyFrames = 3;
  // The sprite resized to `width` x `height` window pixels, mirrored within that rectangle, then
  // turned by `angleDegrees` (clockwise) about `centre`, a point measured from the rectangle's
  // top-left corner. Null when the sprite keeps no pixels or the copy cannot be made.
  [[nodiscard]] const SpriteVariant* Placed(const SpriteTexture& sprite, int width, int height, bool mirrored,
                                            float angleDegrees, Vec2 centre);

  // Ends a drawn frame: copies over the budget are freed, those drawn longest ago first.
  void EndFrame();

  [[nodiscard]] size_t size() const { return entries_.size(); }
  [[nodiscard]] size_t bytes() const { return bytes_; }
  [[nodiscard]] uint64_t made() const { return made_; }

 private:
  enum class Kind { Tinted, Placed };
  struct Key {
    const SpriteTexture* sprite = nullptr;
    Kind kind = Kind::Tinted;
    int width = 0;
    int height = 0;
    int angleSteps = 0;  // the turn in steps of kAngleStep
    int centreX = 0;     // the centre of the turn in quarter pixels
    int centreY = 0;
    uint32_t tint = 0;
    bool mirrored = false;
    friend bool operator==(const Key&, const Key&) = default;
    // The key of a sprite's copy tinted by (r, g, b).
    static Key Tinted(const SpriteTexture& sprite, uint8_t r, uint8_t g, uint8_t b) {
      Key key;
      key.sprite = &sprite;
      key.kind = Kind::Tinted;
      key.tint = (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
      return key;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SpriteVariant variant;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };

  const SpriteVariant* Find(const Key& key);
  // Takes a picture into a new texture, or a texture already made, as the copy for `key`.
  const SpriteVariant* Keep(const Key& key, SDL_Surface* picture, Vec2 offset);
  const SpriteVariant* Keep(const Key& key, SDL_Texture* texture, int width, int height, Vec2 offset);
  void Clear();

  SDL_Renderer* renderer_;
  size_t budget_;
  uint32_t windowFormat_ = 0;  // set by the constructor: the window's format, RGB888 by default
  std::unordered_map<Key, Entry, KeyHash> entries_;
  // Tints asked for without a copy yet: the first and the last frame of the run of frames that
  // asked for each.
  struct Asked {
    uint64_t since = 0;
    uint64_t last = 0;
  };
  std::unordered_map<Key, Asked, KeyHash> asked_;
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
  uint64_t generation_ = 0;
  uint64_t made_ = 0;
  std::vector<uint32_t> scratch_;       // the turned copies' premultiplied source, reused
  std::vector<uint32_t> turnedPixels_;  // a turned copy before it is trimmed, reused
};

}  // namespace platform
