/*
 * Paints shapes into a floating-point picture and converts the result to 8-bit pixels. The other
 * Fill overload, FillOutlined and Glow all end in the Fill that takes a Paint, which turns signed
 * distance into coverage and passes each touched pixel to Blend; FillAll calls Blend directly.
 * Blend keeps the pixels premultiplied, and ToRgba8 divides alpha back out at the end. Later fills
 * lie over earlier ones, so the order of calls matters.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Paint Solid(Color c) {
  return [c](float, float) { return c; };
}

Paint Linear(Vec2 p0, Color c0, Vec2 p1, Color c1) {
  const float dx = p1.x - p0.x;
  const float dy = p1.y - p0.y;
  // The floor avoids a division by zero when both points coincide; t is then 0 and the fill is
  // plain c0.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6F);
  return [=](float x, float y) {
    // Projects the pixel onto the line: from (96, 0) to (124, 0), x = 110 gives 14 * 28 / 784 =
    // 0.5. Mix clamps t, so the end colours carry on past both points.
    const float t = ((x - p0.x) * dx + (y - p0.y) * dy) / len2;
    return c0.Mix(c1, t);
  };
}

Paint Radial(Vec2 centre, float radius, Color inner, Color outer) {
  return [=](float x, float y) {
    const float t =
        std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) / std::max(radius, 1e-6F);
    return inner.Mix(outer, t);
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U, 0.0F) {}

// Does no bounds check, so callers must keep x and y on the canvas.
void Canvas::Blend(int x, int y, const Color& c, float coverage) {
  const float a = Clamp01(c.a * coverage);
  if (a <= 0.0F) {
    return;
  }
  float* p =
      &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4U];
  const float keep = 1.0F - a;
  // Half-opaque white over opaque black gives 1 * 0.5 + 0 * 0.5 = 0.5 in each colour channel, and
  // alpha 0.5 + 0.5 = 1.
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  const Box& b = shape.Bounds();
  // The spare pixel on each side takes in the soft edge, and the clamp keeps Blend's index in
  // range. Bounds wholly off the canvas leave the loops empty.
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(b.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5F;
      const float py = static_cast<float>(y) + 0.5F;
      // Measured at the pixel centre: a distance of -0.5 or less gives full coverage, 0 gives
      // half, 0.5 or more gives none.
      const float coverage = Clamp01(0.5F - shape.Distance(px, py));
      if (coverage > 0.0F) {
        Blend(x, y, paint(px, py), coverage);
      }
    }
  }
}

void Canvas::Fill(const Shape& shape, Color color) {
  Fill(shape, Solid(color));
}

void Canvas::FillOutlined(const Shape& shape, const Paint& paint, Color outline, float outlineWidth) {
  Fill(shape.Grown(outlineWidth), outline);
  Fill(shape, paint);
}

void Canvas::FillOutlined(const Shape& shape, Color fill, Color outline, float outlineWidth) {
  FillOutlined(shape, Solid(fill), outline, outlineWidth);
}

void Canvas::Glow(const Shape& shape, Color color, float radius) {
  const Shape reach = shape.Grown(radius * 3.0F);
  const Paint halo = [&shape, color, radius](float x, float y) {
    // Inside the shape d is 0 and the halo has full strength, so call Glow before filling the
    // shape itself. One radius out, alpha has dropped to exp(-1), about 0.37 of the colour's own.
    const float d = std::max(shape.Distance(x, y), 0.0F);
    // Fade the tail of the exponential to nothing at the edge of the reach, so the halo
    // has no visible rim.
    const float tail = 1.0F - SmoothStep(1.5F * radius, 3.0F * radius, d);
    return color.WithAlpha(color.a * std::exp(-d / radius) * tail);
  };
  Fill(reach, halo);
}

void Canvas::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Blend(x, y, paint(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F), 1.0F);
    }
  }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> out(count * 4U, 0);
  std::vector<bool> known(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    const float* p = &pixels_[i * 4U];
    const auto alpha8 = static_cast<std::uint8_t>(std::lround(Clamp01(p[3]) * 255.0F));
    out[i * 4U + 3U] = alpha8;
    // Alpha that rounds to 0 leaves the pixel unknown, which also keeps the division below away
    // from zero.
    if (alpha8 == 0) {
      continue;
    }
    for (std::size_t c = 0; c < 3; ++c) {
      out[i * 4U + c] = static_cast<std::uint8_t>(std::lround(Clamp01(p[c] / p[3]) * 255.0F));
    }
    known[i] = true;
  }
  // Two passes of colour bleeding into the transparent border are enough for bilinear
  // filtering at the scales the game draws at.
  for (int pass = 0; pass < 2; ++pass) {
    // New marks go into a copy, so a pixel filled in this pass is no source until the next. The
    // result doesn't depend on scan order, and colour spreads one pixel per pass.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::size_t i =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
        if (known[i]) {
          continue;
        }
        int sum[3] = {0, 0, 0};
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) {
              continue;
            }
            const std::size_t j =
                static_cast<std::size_t>(ny) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(nx);
            if (known[j]) {
              for (std::size_t c = 0; c < 3; ++c) {
                sum[c] += out[j * 4U + c];
              }
              ++n;
            }
          }
        }
        if (n > 0) {
          for (std::size_t c = 0; c < 3; ++c) {
            out[i * 4U + c] = static_cast<std::uint8_t>(sum[c] / n);
          }
          next[i] = true;
        }
      }
    }
    known = std::move(next);
  }
  return out;
}

}  // namespace assetgen
