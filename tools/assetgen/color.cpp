/*
 * Builds and blends straight-alpha colours, and holds the clamp and the soft step used with them.
 */
#include "color.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

float Clamp01(float v) {
  return std::clamp(v, 0.0F, 1.0F);
}

float SmoothStep(float edge0, float edge1, float v) {
  // The edges must differ, since their gap divides. A quarter of the way along gives 0.0625 * 2.5,
  // about 0.156.
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0F - 2.0F * t);
}

Color Color::Hex(unsigned rgb, float alpha) {
  return Color{static_cast<float>((rgb >> 16U) & 0xFFU) / 255.0F, static_cast<float>((rgb >> 8U) & 0xFFU) / 255.0F,
               static_cast<float>(rgb & 0xFFU) / 255.0F, alpha};
}

Color Color::Hsv(float hue, float saturation, float value, float alpha) {
  const float h = (hue - std::floor(hue)) * 6.0F;
  const float s = Clamp01(saturation);
  const float v = Clamp01(value);
  // The modulo catches a tiny negative hue: adding a turn rounds it to exactly 1, h becomes 6 and
  // the sector wraps to 0.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  const float p = v * (1.0F - s);
  const float q = v * (1.0F - s * f);
  const float t = v * (1.0F - s * (1.0F - f));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

Color Color::WithAlpha(float alpha) const {
  return {r, g, b, alpha};
}

Color Color::Scaled(float factor) const {
  return {Clamp01(r * factor), Clamp01(g * factor), Clamp01(b * factor), a};
}

Color Color::Mix(const Color& other, float t) const {
  // Clamping here lets gradients pass a t outside [0, 1] and get the end colours.
  const float k = Clamp01(t);
  return {r + (other.r - r) * k, g + (other.g - g) * k, b + (other.b - b) * k, a + (other.a - a) * k};
}

}  // namespace assetgen
