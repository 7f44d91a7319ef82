/*
 * Turns loosely typed values into C++ fields and back, refusing what a field cannot hold. Number
 * checks the kind, ToFloat the range, and Numbers applies both to each element of a fixed-length
 * list; the vector and color readers build on that. A failed FieldTraits read leaves a message in
 * ctx.error, returns false and does not touch the caller's out, since results are assigned only
 * after the last check.
 */
#include "platform/scene/field_traits.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/core/json_limits.h"

namespace platform {

Value FloatValue(float f) {
  // JSON has no number for infinity or NaN, so they go out as null, which the float reader
  // refuses.
  if (!std::isfinite(f)) {
    return nullptr;
  }
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), f);
  if (ec != std::errc()) {
    return static_cast<double>(f);
  }
  // The shortest text that reads back as this float, carried as the double nearest to that text, so
  // that it prints the same way again.
  return std::strtod(std::string(buf.data(), end).c_str(), nullptr);
}

namespace {
bool Number(const Value& v, double& out, FieldContext& ctx) {
  if (!v.is_number()) {
    ctx.error = "expected a number, got " + ShortQuote(v.dump());
    return false;
  }
  out = v.get<double>();
  return true;
}

// A number that a float holds: 1e39 would become infinity and 1e-50 zero silently; the first is
// refused, the second is as close as a float comes.
bool ToFloat(const Value& v, double d, float& out, FieldContext& ctx) {
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
    ctx.error = ShortQuote(v.dump()) + " is out of range for a float";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

template <size_t N>
bool Numbers(const Value& v, std::array<float, N>& out, FieldContext& ctx) {
  if (!v.is_array() || v.size() != N) {
    ctx.error = "expected a list of " + std::to_string(N) + " numbers, got " + ShortQuote(v.dump());
    return false;
  }
  // Elements before a bad one are already written, so callers pass a local array and copy it only
  // on success.
  for (size_t i = 0; i < N; ++i) {
    double d = 0;
    if (!Number(v[i], d, ctx) || !ToFloat(v[i], d, out[i], ctx)) {
      return false;
    }
  }
  return true;
}
}  // namespace

bool FieldTraits<int>::FromValue(const Value& v, int& out, FieldContext& ctx) {
  // true and false count as 1 and 0 here, whereas the bool reader takes no numbers.
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1 : 0;
    return true;
  }
  double d = 0;
  if (!Number(v, d, ctx)) {
    return false;
  }
  // The range is checked before the cast, because converting an out-of-range double to int is
  // undefined. 3.0 passes as 3, 2.5 fails the floor test, and 2147483648 fails the upper bound.
  if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) {
    ctx.error = "expected a whole 32-bit number, got " + ShortQuote(v.dump());
    return false;
  }
  out = static_cast<int>(d);
  return true;
}

bool FieldTraits<float>::FromValue(const Value& v, float& out, FieldContext& ctx) {
  double d = 0;
  return Number(v, d, ctx) && ToFloat(v, d, out, ctx);
}

bool FieldTraits<bool>::FromValue(const Value& v, bool& out, FieldContext& ctx) {
  if (!v.is_boolean()) {
    ctx.error = "expected true or false, got " + ShortQuote(v.dump());
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool FieldTraits<std::string>::FromValue(const Value& v, std::string& out, FieldContext& ctx) {
  if (!v.is_string()) {
    ctx.error = "expected a text, got " + ShortQuote(v.dump());
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool FieldTraits<Vec2>::FromValue(const Value& v, Vec2& out, FieldContext& ctx) {
  std::array<float, 2> a{};
  if (!Numbers(v, a, ctx)) {
    return false;
  }
  out = {a[0], a[1]};
  return true;
}

bool FieldTraits<Vec3>::FromValue(const Value& v, Vec3& out, FieldContext& ctx) {
  std::array<float, 3> a{};
  if (!Numbers(v, a, ctx)) {
    return false;
  }
  out = {a[0], a[1], a[2]};
  return true;
}

bool FieldTraits<Color>::FromValue(const Value& v, Color& out, FieldContext& ctx) {
  // Three numbers mean an opaque color: [1, 0, 0] becomes {1, 0, 0, 1}. Any other length goes to
  // the four-number path, whose error asks for 4.
  if (v.is_array() && v.size() == 3) {
    std::array<float, 3> a{};
    if (!Numbers(v, a, ctx)) {
      return false;
    }
    out = {a[0], a[1], a[2], 1};
    return true;
  }
  std::array<float, 4> a{};
  if (!Numbers(v, a, ctx)) {
    return false;
  }
  out = {a[0], a[1], a[2], a[3]};
  return true;
}

// ok separates the two null results: a null value is a valid empty reference, while a wrong kind
// or an unknown path sets ok to false and fills ctx.error.
GameObject* ResolveRefPath(const Value& v, FieldContext& ctx, bool& ok) {
  ok = true;
  if (v.is_null()) {
    return nullptr;
  }
  if (!v.is_string()) {
    ctx.error = "expected an object path, got " + ShortQuote(v.dump());
    ok = false;
    return nullptr;
  }
  const std::string path = v.get<std::string>();
  GameObject* o = ctx.resolve ? ctx.resolve(path) : nullptr;
  if (o == nullptr) {
    ctx.error = "no object at path '" + ShortQuote(path) + "'";
    ok = false;
  }
  return o;
}

Value PathValue(const GameObject* object) {
  if (object == nullptr) {
    return nullptr;
  }
  return object->Path();
}

}  // namespace platform
