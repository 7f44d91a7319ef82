/*
 * Builds, multiplies and inverts the affine matrices that the inline paths in math.h pass on,
 * mainly those with a rotation. The diagonal flag steers the work: Compose, MultiplyInto and
 * InverseApply settle their diagonal cases inline and call here for the rest, while Inverse picks
 * one of the two inverses here. A fresh Affine is an identity with the flag set, so code that
 * fills in other entries must clear it.
 */
#include "platform/core/math.h"

#include <numbers>

namespace platform {

namespace {
// Most objects sit at 0 degrees, and turned fish at 180: those angles skip the trigonometry and come
// out exact.
void SinCosDegrees(float degrees, float& s, float& c) {
  if (degrees == 0.0F) {
    s = 0;
    c = 1;
    return;
  }
  // Pi as a float is inexact, so std::sin would leave a tiny residue. With a true zero, a z turn
  // of 180 keeps m[0][1] and m[1][0] at zero, which BoxCollider2D::WorldShape tests for.
  if (degrees == 180.0F || degrees == -180.0F) {
    s = 0;
    c = -1;
    return;
  }
  constexpr float kRad = std::numbers::pi_v<float> / 180.0F;
  s = std::sin(degrees * kRad);
  c = std::cos(degrees * kRad);
}
}  // namespace

Affine Affine::ComposeRotated(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  float sx = 0;
  float cx = 1;
  float sy = 0;
  float cy = 1;
  float sz = 0;
  float cz = 1;
  SinCosDegrees(eulerDegrees.x, sx, cx);
  SinCosDegrees(eulerDegrees.y, sy, cy);
  SinCosDegrees(eulerDegrees.z, sz, cz);
  // R = Ry * Rx * Rz: rolled first, then pitched, then turned.
  const float r[3][3] = {
      {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
      {cx * sz, cx * cz, -sx},
      {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
  };
  Affine a;
  a.diagonal = false;
  const float s[3] = {scale.x, scale.y, scale.z};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Scaling by column applies the scale before the rotation.
      a.m[row][col] = r[row][col] * s[col];
    }
  }
  a.m[0][3] = position.x;
  a.m[1][3] = position.y;
  a.m[2][3] = position.z;
  return a;
}

Vec3 Affine::AxisScale() const {
  // A column is where a unit axis lands, so the sign is lost: a scale of -2 gives 2.
  auto len = [&](int col) { return std::sqrt(m[0][col] * m[0][col] + m[1][col] * m[1][col] + m[2][col] * m[2][col]); };
  return {len(0), len(1), len(2)};
}

Affine Affine::Multiply(const Affine& a, const Affine& b) {
  Affine r;
  r.diagonal = false;
  for (int row = 0; row < 3; ++row) {
    const float a0 = a.m[row][0];
    const float a1 = a.m[row][1];
    const float a2 = a.m[row][2];
    r.m[row][0] = a0 * b.m[0][0] + a1 * b.m[1][0] + a2 * b.m[2][0];
    r.m[row][1] = a0 * b.m[0][1] + a1 * b.m[1][1] + a2 * b.m[2][1];
    r.m[row][2] = a0 * b.m[0][2] + a1 * b.m[1][2] + a2 * b.m[2][2];
    // b's offset goes through a before a's own is added, so the product applies b first.
    r.m[row][3] = a0 * b.m[0][3] + a1 * b.m[1][3] + a2 * b.m[2][3] + a.m[row][3];
  }
  return r;
}

Affine Affine::ProductNotDiagonal(const Affine& a, const Affine& b) {
  return a.diagonal ? ScaleRows(a, b) : Multiply(a, b);
}

// The axes are written out, and the one matrix made is the one returned.
Affine Affine::DiagonalInverse() const {
  Affine r;
  InvertAxis(m[0][0], m[0][3], r.m[0][0], r.m[0][3]);
  InvertAxis(m[1][1], m[1][3], r.m[1][1], r.m[1][3]);
  InvertAxis(m[2][2], m[2][3], r.m[2][2], r.m[2][3]);
  return r;
}

Vec3 Affine::InverseApplyNotDiagonal(Vec3 p) const {
  return GeneralInverse().Apply(p);
}

Affine Affine::GeneralInverse() const {
  const float a = m[0][0];
  const float b = m[0][1];
  const float c = m[0][2];
  const float d = m[1][0];
  const float e = m[1][1];
  const float f = m[1][2];
  const float g = m[2][0];
  const float h = m[2][1];
  const float i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Affine r;
  r.diagonal = false;
  // The identity in r must be wiped for every point to map onto the origin.
  if (det == 0.0F) {
    for (auto& row : r.m) {
      for (float& v : row) {
        v = 0;
      }
    }
    return r;
  }
  const float inv = 1.0F / det;
  r.m[0][0] = (e * i - f * h) * inv;
  r.m[0][1] = (c * h - b * i) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = (f * g - d * i) * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = (c * d - a * f) * inv;
  r.m[2][0] = (d * h - e * g) * inv;
  r.m[2][1] = (b * g - a * h) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vec3 t = Translation();
  for (auto& row : r.m) {
    // Needs the inverted 3x3 part above. Along one axis, scale 2 and offset 6 take 2 to 10; back,
    // 10 * 0.5 - 3 = 2.
    row[3] = -(row[0] * t.x + row[1] * t.y + row[2] * t.z);
  }
  return r;
}

}  // namespace platform
