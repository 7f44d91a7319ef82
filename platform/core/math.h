#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend bool operator==(const Vec3&, const Vec3&) = default;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
};

// The length of (x, y), exactly as std::hypot gives it. Most of the game's axes lie along x or y, and
// then it is the other coordinate's magnitude (hypot(x, ±0) is fabs(x)) without the library's
// careful, slow path.
inline float Hypot(float x, float y) {
  if (y == 0.0F) {
    return std::fabs(x);
  }
  if (x == 0.0F) {
    return std::fabs(y);
  }
  return std::hypot(x, y);
}

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// An affine 3D transform, column-major 3x4 (the last row is always 0 0 0 1).
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // Only the diagonal and the translation are set: true for nearly every object of the game (fish
  // turned about y included), whose products then cost a handful of multiplications.
  bool diagonal = true;

  // Scale, then rotate by Euler angles in degrees (z, then x, then y), then translate. Unrotated, or
  // turned about y like a fish swimming right, it is a diagonal matrix: that is nearly every local
  // matrix the game rebuilds, a third of a million a session, so it is made here without a call.
  static Affine Compose(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    if (eulerDegrees.x == 0.0F && eulerDegrees.z == 0.0F) {
      if (eulerDegrees.y == 0.0F) {
        return Diagonal(position, scale, 1.0F);
      }
      if (eulerDegrees.y == 180.0F) {
        return Diagonal(position, scale, -1.0F);
      }
    }
    return ComposeRotated(position, eulerDegrees, scale);
  }

  [[nodiscard]] Vec3 Apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  [[nodiscard]] Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
  // Length of the transformed x and y axes: the world scale a sprite is drawn with.
  [[nodiscard]] Vec3 AxisScale() const;
  // Without an inverse (a zero scale) points map onto the origin, along that axis for a diagonal
  // matrix and wholly otherwise, which keeps callers finite.
  [[nodiscard]] Affine Inverse() const { return diagonal ? DiagonalInverse() : GeneralInverse(); }
  // Inverse().Apply(p). The hook, its catches and the pop-ups map a point back through a diagonal
  // matrix over a million times a session, so that case is written out here, with no inverse made and
  // no call. The inverse's zero terms are still multiplied in, as Apply would: they make a NaN of an
  // infinite or NaN coordinate. Inlined, these are still the same sums to the bit: the point only
  // enters them as a factor and they leave as sums, so none of the caller's products can be fused in.
  [[nodiscard]] Vec3 InverseApply(Vec3 p) const {
    if (!diagonal) {
      return InverseApplyNotDiagonal(p);
    }
    float sx = 0;
    float tx = 0;
    float sy = 0;
    float ty = 0;
    float sz = 0;
    float tz = 0;
    InvertAxis(m[0][0], m[0][3], sx, tx);
    InvertAxis(m[1][1], m[1][3], sy, ty);
    InvertAxis(m[2][2], m[2][3], sz, tz);
    return {sx * p.x + 0.0F * p.y + 0.0F * p.z + tx, 0.0F * p.x + sy * p.y + 0.0F * p.z + ty,
            0.0F * p.x + 0.0F * p.y + sz * p.z + tz};
  }
  friend Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    MultiplyInto(a, b, r);
    return r;
  }
  // `out` = a * b, written in place: the world matrices of the objects that move are rebuilt every
  // frame, and a product of two diagonal matrices then sets six numbers rather than making and
  // copying a whole matrix. A diagonal matrix holds zeros off its diagonal, so those are cleared
  // only when `out` was not diagonal. `out` is neither `a` nor `b`.
  static void MultiplyInto(const Affine& a, const Affine& b, Affine& out) {
    if (a.diagonal && b.diagonal) {
      if (!out.diagonal) {
        out = Affine{};
      }
      out.m[0][0] = a.m[0][0] * b.m[0][0];
      out.m[1][1] = a.m[1][1] * b.m[1][1];
      out.m[2][2] = a.m[2][2] * b.m[2][2];
      out.m[0][3] = a.m[0][0] * b.m[0][3] + a.m[0][3];
      out.m[1][3] = a.m[1][1] * b.m[1][3] + a.m[1][3];
      out.m[2][3] = a.m[2][2] * b.m[2][3] + a.m[2][3];
      return;
    }
    out = ProductNotDiagonal(a, b);
  }
  // A diagonal matrix times any other: each row of `b` scaled, then moved. The rotated catches on
  // the hook under the unrotated fish layer take this path every frame.
  static Affine ScaleRows(const Affine& diagonal, const Affine& b) {
    Affine r;
    r.diagonal = false;
    for (int row = 0; row < 3; ++row) {
      const float s = diagonal.m[row][row];
      r.m[row][0] = s * b.m[row][0];
      r.m[row][1] = s * b.m[row][1];
      r.m[row][2] = s * b.m[row][2];
      r.m[row][3] = s * b.m[row][3] + diagonal.m[row][3];
    }
    return r;
  }
  static Affine Multiply(const Affine& a, const Affine& b);
  // a * b when either is not diagonal; out of line, so that MultiplyInto stays small where it is used.
  static Affine ProductNotDiagonal(const Affine& a, const Affine& b);

 private:
  // One axis of a diagonal inverse: 1/s and -t/s, or 0 and 0 where the scale is zero.
  static void InvertAxis(float scale, float offset, float& inverseScale, float& inverseOffset) {
    if (scale == 0.0F) {
      inverseScale = 0;
      inverseOffset = 0;
    } else {
      inverseScale = 1.0F / scale;
      inverseOffset = -offset / scale;
    }
  }
  // Compose's matrix when the only turn is `turn` (1, or -1 for half a turn about y).
  static Affine Diagonal(const Vec3& position, const Vec3& scale, float turn) {
    Affine a;
    a.m[0][0] = scale.x * turn;
    a.m[1][1] = scale.y;
    a.m[2][2] = scale.z * turn;
    a.m[0][3] = position.x;
    a.m[1][3] = position.y;
    a.m[2][3] = position.z;
    return a;
  }
  static Affine ComposeRotated(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale);
  [[nodiscard]] Affine DiagonalInverse() const;
  // Out of line, so that the rare turned matrix leaves InverseApply small where it is used.
  [[nodiscard]] Vec3 InverseApplyNotDiagonal(Vec3 p) const;
  [[nodiscard]] Affine GeneralInverse() const;
};

}  // namespace platform
