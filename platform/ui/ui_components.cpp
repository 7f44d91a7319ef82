#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {
// The bounding box of the four corners under a full world matrix: the rare rotated rectangle, kept
// out of the unrotated path so that the latter stays a handful of instructions.
[[gnu::noinline]] void TurnedBounds(const Affine& m, float x0, float y0, float x1, float y1, Vec2& min, Vec2& max) {
  const Vec3 corners[4] = {m.Apply({x0, y0, 0}), m.Apply({x1, y0, 0}), m.Apply({x0, y1, 0}), m.Apply({x1, y1, 0})};
  min = {corners[0].x, corners[0].y};
  max = min;
  for (const Vec3& c : corners) {
    min.x = std::min(min.x, c.x);
    min.y = std::min(min.y, c.y);
    max.x = std::max(max.x, c.x);
    max.y = std::max(max.y, c.y);
  }
}

// The rectangle's sides in its own space, about the pivot.
struct Sides {
  float x0;
  float y0;
  float x1;
  float y1;
};

Sides SidesOf(const RectTransform& rect) {
  const float x0 = -rect.pivot.x * rect.size.x;
  const float y0 = -rect.pivot.y * rect.size.y;
  return {x0, y0, x0 + rect.size.x, y0 + rect.size.y};
}

// An infinite or NaN near side or size carries into the far side, so a finite far side vouches for
// all the numbers under it. Only finite sides may take the unrotated path: the full matrix's zero
// terms turn an infinite side into NaN.
bool Finite(const Sides& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1);
}

// One axis of an unrotated rectangle in the world, from the diagonal and translation of its world
// matrix. The corners' zero terms add nothing but turn a -0 into +0, which the + 0.0F keeps, so the
// two distinct values are exactly what the corners give.
void Span(float scale, float move, float lo, float hi, float& min, float& max) {
  const float a = (scale * lo + 0.0F) + move;
  const float b = (scale * hi + 0.0F) + move;
  min = std::min(a, b);
  max = std::max(a, b);
}

// Both forms of WorldBounds inline it, each with its own copy: the player's eye and the pop-ups take
// them hundreds of times a second.
[[gnu::always_inline]] inline void Bounds(const RectTransform& rect, Vec2& min, Vec2& max, Vec2& origin) {
  const Sides s = SidesOf(rect);
  // Unrotated (the fish the player's eye follows): the fish's own world matrix is not built, its
  // diagonal and translation being the same products, the latter the origin.
  float sx = 0;
  float tx = 0;
  float sy = 0;
  float ty = 0;
  if (Finite(s) && rect.gameObject().UnrotatedWorldXY(sx, tx, sy, ty)) {
    Span(sx, tx, s.x0, s.x1, min.x, max.x);
    Span(sy, ty, s.y0, s.y1, min.y, max.y);
    origin = {tx, ty};
    return;
  }
  const Affine& m = rect.gameObject().LocalToWorld();
  TurnedBounds(m, s.x0, s.y0, s.x1, s.y1, min, max);
  origin = {m.m[0][3], m.m[1][3]};
}

}  // namespace

void RectTransform::WorldBounds(Vec2& min, Vec2& max) const {
  Vec2 origin;
  Bounds(*this, min, max, origin);
}

void RectTransform::WorldBounds(Vec2& min, Vec2& max, Vec2& origin) const {
  Bounds(*this, min, max, origin);
}

bool RectTransform::ContainsWorldPoint(Vec2 p) const {
  // The pointer tests rectangles that stay still (the scratch card's cells, the menus' buttons):
  // their world matrices, once built, are kept, and an unrotated one is read where it is.
  const Sides s = SidesOf(*this);
  const Affine& m = gameObject().LocalToWorld();
  if (Finite(s) && m.diagonal) {
    // Across first, and done there when the point is beside the rectangle, as it is beside most of
    // the cells.
    float lo = 0;
    float hi = 0;
    Span(m.m[0][0], m.m[0][3], s.x0, s.x1, lo, hi);
    if (!(p.x >= lo && p.x <= hi)) {
      return false;
    }
    Span(m.m[1][1], m.m[1][3], s.y0, s.y1, lo, hi);
    return p.y >= lo && p.y <= hi;
  }
  Vec2 min;
  Vec2 max;
  TurnedBounds(m, s.x0, s.y0, s.x1, s.y1, min, max);
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

Value FieldTraits<ButtonBinding>::ToValue(const ButtonBinding& b) {
  Value v = {{"target", PathValue(b.target.get())}};
  // setActive decides the form, as it does in RunBindings. Empty args are left out, which
  // FromValue reads back as an empty list.
  if (b.setActive.has_value()) {
    v["setActive"] = *b.setActive;
    return v;
  }
  v["call"] = b.call;
  if (!b.args.empty()) {
    v["args"] = b.args;
  }
  return v;
}

namespace {

constexpr const char* kBindingForms =
    R"(a binding is {"target": PATH, "call": "Type.Op", "args": [...]} or {"target": PATH, "setActive": BOOL})";

}  // namespace

bool FieldTraits<ButtonBinding>::FromValue(const Value& v, ButtonBinding& out, FieldContext& ctx) {
  if (!v.is_object() || !v.contains("target")) {
    ctx.error = kBindingForms;
    return false;
  }
  const bool isCall = v.contains("call");
  const bool isShow = v.contains("setActive");
  // The equality refuses a binding with both keys as well as one with neither.
  if (isCall == isShow || (isCall && !v["call"].is_string()) || (isShow && !v["setActive"].is_boolean())) {
    ctx.error = kBindingForms;
    return false;
  }
  for (const auto& [key, unused] : v.items()) {
    // The keys allowed depend on the form, so args beside setActive is refused like a misspelt
    // key.
    const bool known =
        key == "target" || (isCall && (key == "call" || key == "args")) || (isShow && key == "setActive");
    if (!known) {
      ctx.error = "unknown binding key '" + key + "'";
      return false;
    }
  }
  // The binding is built in a local and moved out only on success, so a refused value leaves `out`
  // as it was.
  ButtonBinding b;
  if (!FieldTraits<Ref<GameObject>>::FromValue(v["target"], b.target, ctx)) {
    return false;
  }
  if (isShow) {
    b.setActive = v["setActive"].get<bool>();
    out = std::move(b);
    return true;
  }
  b.call = v["call"].get<std::string>();
  // The first dot splits the name: "A.B.C" means type "A" and operation "B.C".
  const size_t dot = b.call.find('.');
  if (dot == std::string::npos) {
    ctx.error = "binding call '" + b.call + "' is not Type.Op";
    return false;
  }
  const TypeInfo* type = ctx.world->registry().Find(std::string_view(b.call).substr(0, dot));
  if (type == nullptr || type->FindOp(std::string_view(b.call).substr(dot + 1)) == nullptr) {
    ctx.error = "binding call '" + b.call + "' names no registered operation";
    return false;
  }
  if (v.contains("args")) {
    if (!v["args"].is_array()) {
      ctx.error = "binding args must be a list";
      return false;
    }
    b.args = v["args"].get<std::vector<Value>>();
  }
  out = std::move(b);
  return true;
}

void Button::OnPointerPress() {
  if (interactable) {
    RunBindings();
  }
}

void Button::RunBindings() {
  // A binding may close the panel this button sits on; the list is copied so that it outlives that.
  const std::vector<ButtonBinding> bindings = onClick;
  for (const ButtonBinding& b : bindings) {
    GameObject* target = b.target.get();
    if (b.setActive.has_value()) {
      // A binding whose target is gone does nothing, and the ones after it still run.
      if (target != nullptr) {
        target->SetActive(*b.setActive);
      }
      continue;
    }
    const size_t dot = b.call.find('.');
    const TypeInfo* type = world().registry().Find(std::string_view(b.call).substr(0, dot));
    if (target == nullptr || type == nullptr) {
      continue;
    }
    Component* c = nullptr;
    for (const auto& candidate : target->components()) {
      // Type records are compared by address, and the first match in component order takes the
      // call.
      if (&candidate->type() == type) {
        c = candidate.get();
        break;
      }
    }
    const OpInfo* op = type->FindOp(std::string_view(b.call).substr(dot + 1));
    if (c == nullptr || op == nullptr) {
      world().log().EngineError("button binding '" + b.call + "' found no component on " + target->Path());
      continue;
    }
    FieldContext ctx;
    ctx.world = &world();
    ctx.resolve = [this](std::string_view path) { return world().Find(path); };
    op->call(*c, b.args, ctx);
  }
  // Copied for the same reason: a listener may destroy this button.
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners) {
    listener();
  }
}

}  // namespace platform
