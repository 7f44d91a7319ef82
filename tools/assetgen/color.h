#pragma once

namespace assetgen {

// A straight-alpha colour with channels in [0, 1].
struct Color {
  float r = 0.0F;
  float g = 0.0F;
  float b = 0.0F;
  float a = 1.0F;

  // From 0xRRGGBB, the way artists write colours down.
  static Color Hex(unsigned rgb, float alpha = 1.0F);
  // Hue in turns (wraps), saturation and value in [0, 1].
  static Color Hsv(float hue, float saturation, float value, float alpha = 1.0F);

  [[nodiscard]] Color WithAlpha(float alpha) const;
  // Multiplies the colour channels, keeping alpha: below 1 darkens, above 1 brightens.
  [[nodiscard]] Color Scaled(float factor) const;
  // Blends toward `other` by t in [0, 1], alpha included.
  [[nodiscard]] Color Mix(const Color& other, float t) const;
};

float Clamp01(float v);
// Hermite step between edge0 and edge1, as shaders use it for soft edges.
float SmoothStep(float edge0, float edge1, float v);

}  // namespace assetgen
