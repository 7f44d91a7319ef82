#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "color.h"
#include "shape.h"

namespace assetgen {

// The colour of a fill at a pixel position; lets a fill carry gradients and patterns.
using Paint = std::function<Color(float x, float y)>;

Paint Solid(Color c);
// Colour c0 at p0 blending to c1 at p1, constant across the line between them.
Paint Linear(Vec2 p0, Color c0, Vec2 p1, Color c1);
Paint Radial(Vec2 centre, float radius, Color inner, Color outer);

// An RGBA picture being drawn. Fills composite "over" what is there, with edges anti-aliased
// from the shape's signed distance.
class Canvas {
 public:
  Canvas(int width, int height);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Color color);
  // The cartoon sticker look: a dark rim of `outline` pixels, then the fill inside it.
  void FillOutlined(const Shape& shape, const Paint& paint, Color outline, float outlineWidth);
  void FillOutlined(const Shape& shape, Color fill, Color outline, float outlineWidth);
  // A soft halo outside the shape fading over about `radius` pixels.
  void Glow(const Shape& shape, Color color, float radius);
  // Paints every pixel, for backgrounds.
  void FillAll(const Paint& paint);

  // 8-bit straight-alpha RGBA rows, top to bottom. Fully transparent pixels take the colour of
  // their visible neighbours so that scaled sprites get no dark fringe from filtering.
  [[nodiscard]] std::vector<std::uint8_t> ToRgba8() const;

 private:
  void Blend(int x, int y, const Color& c, float coverage);

  int width_;
  int height_;
  // Premultiplied RGBA, so "over" is one multiply-add per channel.
  std::vector<float> pixels_;
};

}  // namespace assetgen
