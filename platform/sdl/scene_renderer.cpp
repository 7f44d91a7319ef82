#include "platform/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/skeleton_animation.h"
#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/sdl/sdl_colour.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr float kRadToDeg = 180.0F / std::numbers::pi_v<float>;
// The idle rise and fall of a looping pose: canvas units each way, and seconds for one swell.
constexpr float kIdleBobHeight = 4;
constexpr double kIdleBobSeconds = 2.8;
// How much darker than the sea the bars beside a wide window are.
constexpr float kBarShade = 0.7F;
// Turns smaller than this are drawn straight.
constexpr float kTurnedDegrees = 0.01F;

// Splits [a0, a1] (texture coordinate t0 at a0 to t1 at a1) where the texture, shifted by `offset`,
// wraps past 1, so that every part samples inside 0..1. Writes one or two parts.
int WrapSpan(float a0, float a1, float t0, float t1, float offset, float out[2][4]) {
  float s0 = t0 + offset;
  float s1 = t1 + offset;
  const float shift = std::floor(s0);
  s0 -= shift;
  s1 -= shift;
  if (s1 <= 1.0F + 1e-6F) {
    out[0][0] = a0;
    out[0][1] = a1;
    out[0][2] = s0;
    out[0][3] = std::min(s1, 1.0F);
    return 1;
  }
  const float cut = a0 + (a1 - a0) * (1.0F - s0) / (s1 - s0);
  out[0][0] = a0;
  out[0][1] = cut;
  out[0][2] = s0;
  out[0][3] = 1.0F;
  out[1][0] = cut;
  out[1][1] = a1;
  out[1][2] = 0.0F;
  out[1][3] = s1 - 1.0F;
  return 2;
}

}  // namespace

float SceneRenderer::IdleBob(const SkeletonAnimation& skeleton) const {
  if (!skeleton.looping || world_ == nullptr) {
    return 0;
  }
  // A held pose still breathes: the figure rises and sinks a little, as if on a slow swell. Moved,
  // never turned or stretched, so its ready-drawn copy serves every frame.
  const double phase = (world_->time() - skeleton.startedAt) * 2.0 * std::numbers::pi / kIdleBobSeconds;
  return kIdleBobHeight * static_cast<float>(std::sin(phase));
}

void SceneRenderer::RectOf(Vec2 fallbackSize, Vec2& size, Vec2& pivot) const {
  if (const RectTransform* rect = rect_) {
    size = rect->size;
    pivot = rect->pivot;
  } else {
    size = fallbackSize;
    pivot = {0.5F, 0.5F};
  }
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), textures_(textures), texts_(texts), variants_(renderer), cutouts_(renderer) {}

Color SceneRenderer::BackdropColor(const World& world) {
  // Checked on the object itself, not by address: a world made again after a relaunch may reuse
  // both the old world's address and its handles.
  const GameObject* holder = world.Resolve(backdropObject_);
  if (holder == nullptr || holder->GetComponent<Backdrop>() != backdrop_) {
    backdrop_ = world.FindSingle<Backdrop>();
    backdropObject_ = backdrop_ != nullptr ? backdrop_->gameObject().handle() : ObjectHandle{};
  }
  if (backdrop_ == nullptr || !backdrop_->IsLive()) {
    return {0, 0, 0, 1};
  }
  return backdrop_->Current();
}

SceneRenderer::Placement SceneRenderer::Place(const GameObject& object, const Letterbox& box) {
  const Affine& m = object.LocalToWorld();
  Placement at;
  at.pivot = box.CanvasToWindow({m.m[0][3], m.m[1][3]});
  // The canvas is seen straight on, so the picture's axes are the transformed x and y axes projected
  // onto the screen plane. A turn of 180 degrees about y mirrors the x axis: drawn as a flip.
  const float ax = m.m[0][0];
  const float ay = m.m[1][0];
  const float bx = m.m[0][1];
  const float by = m.m[1][1];
  at.scaleX = std::hypot(ax, ay) * box.scale;
  at.scaleY = std::hypot(bx, by) * box.scale;
  at.mirrored = ax * by - ay * bx < 0;
  // The y axis is never mirrored, so its direction gives the turn in both cases.
  at.angleDegrees = -std::atan2(-bx, by) * kRadToDeg;
  return at;
}

void SceneRenderer::ImagePieces(const Image& image, Vec2 size, Vec2 pivot, std::vector<Piece>& out) {
  out.clear();
  const float x0 = -pivot.x * size.x;
  const float y0 = -pivot.y * size.y;
  Piece full{x0, y0, x0 + size.x, y0 + size.y, 0, 0, 1, 1};
  const float fill = std::clamp(image.fillAmount, 0.0F, 1.0F);
  if (image.fillMethod == FillMethod::Horizontal) {
    // A horizontal fill grows from the left edge.
    full.x1 = full.x0 + size.x * fill;
    full.u1 = fill;
  } else if (image.fillMethod == FillMethod::Vertical) {
    // A vertical fill grows from the bottom edge; texture rows count from the top.
    full.y1 = full.y0 + size.y * fill;
    full.v0 = 1.0F - fill;
  }
  if (full.x1 - full.x0 <= 0 || full.y1 - full.y0 <= 0) {
    return;
  }
  float xs[2][4];
  float ys[2][4];
  const int nx = WrapSpan(full.x0, full.x1, full.u0, full.u1, image.textureOffset.x, xs);
  // A positive offset moves the texture's picture down: rows are read from higher up. Local y runs up
  // while rows run down, so the span is walked from the top edge.
  const int ny = WrapSpan(full.y1, full.y0, full.v0, full.v1, -image.textureOffset.y, ys);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      out.push_back({xs[i][0], ys[j][1], xs[i][1], ys[j][0], xs[i][2], ys[j][2], xs[i][3], ys[j][3]});
    }
  }
}

void SceneRenderer::Draw(const World& world, const Letterbox& box) {
  stats_ = {};
  box_ = box;
  const Color water = BackdropColor(world);
  world_ = &world;
  textures_.SetPixelScale(box.scale);
  camera_ = MainCamera(world);

  variants_.Sync(textures_.generation());

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect picture{static_cast<int>(std::lround(box.left)), static_cast<int>(std::lround(box.top)),
                         static_cast<int>(std::lround(box.pictureWidth())),
                         static_cast<int>(std::lround(box.pictureHeight()))};
  int outputWidth = 0;
  int outputHeight = 0;
  const bool bars = SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0 || picture.x > 0 ||
                    picture.y > 0 || picture.x + picture.w < outputWidth || picture.y + picture.h < outputHeight;
  if (bars) {
    // The bars beside the picture carry the sea on, a shade darker, so a wide window frames the
    // game instead of cutting it out of black.
    SDL_SetRenderDrawColor(renderer_, ToByte(water.r * kBarShade), ToByte(water.g * kBarShade),
                           ToByte(water.b * kBarShade), 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderSetClipRect(renderer_, &picture);
  SDL_SetRenderDrawColor(renderer_, ToByte(water.r), ToByte(water.g), ToByte(water.b), 255);
  SDL_RenderFillRect(renderer_, &picture);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (const GameObject* root : world.roots()) {
    DrawObject(*root, 1.0F);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
  variants_.EndFrame();
}

SceneRenderer::Role SceneRenderer::RoleOf(const Component& component) {
  // A component's role follows from its type alone, so the casts are made once per type, not for
  // every component of every frame.
  const auto [it, added] = roles_.try_emplace(&component.type());
  Role& role = it->second;
  if (added) {
    const Component* c = &component;
    role.graphic = dynamic_cast<const Image*>(c) != nullptr               ? Graphic::Image
                   : dynamic_cast<const Text*>(c) != nullptr              ? Graphic::Text
                   : dynamic_cast<const SkeletonAnimation*>(c) != nullptr ? Graphic::Skeleton
                   : dynamic_cast<const LineRenderer*>(c) != nullptr      ? Graphic::Line
                   : dynamic_cast<const TrailRenderer*>(c) != nullptr     ? Graphic::Trail
                   : dynamic_cast<const ParticleSystem*>(c) != nullptr    ? Graphic::Particles
                                                                          : Graphic::None;
    role.group = dynamic_cast<const CanvasGroup*>(c) != nullptr;
    role.rect = dynamic_cast<const RectTransform*>(c) != nullptr;
    role.camera = dynamic_cast<const Camera*>(c) != nullptr;
  }
  return role;
}

const Camera* SceneRenderer::MainCamera(const World& world) {
  // The live camera marked main, else the first live one that paints the screen, searched depth
  // first over the active objects, as the game finds it.
  const Camera* first = nullptr;
  const auto search = [&](const auto& self, const GameObject& object) -> const Camera* {
    if (!object.activeInHierarchy()) {
      return nullptr;
    }
    for (const auto& component : object.components()) {
      if (!RoleOf(*component).camera) {
        continue;
      }
      const auto* camera = static_cast<const Camera*>(component.get());
      if (!camera->IsLive() || camera->targetTexture) {
        continue;
      }
      if (camera->main) {
        return camera;
      }
      if (first == nullptr) {
        first = camera;
      }
    }
    for (const GameObject* child : object.children()) {
      if (const Camera* found = self(self, *child)) {
        return found;
      }
    }
    return nullptr;
  };
  for (const GameObject* root : world.roots()) {
    if (const Camera* found = search(search, *root)) {
      return found;
    }
  }
  return first;
}

void SceneRenderer::DrawObject(const GameObject& object, float alpha) {
  if (!object.activeInHierarchy() || object.destroyed()) {
    return;
  }
  ++stats_.objectsVisited;
  const CanvasGroup* group = nullptr;
  const RectTransform* rect = nullptr;
  bool graphics = false;
  for (const auto& component : object.components()) {
    const Role role = RoleOf(*component);
    if (role.group && group == nullptr) {
      group = static_cast<const CanvasGroup*>(component.get());
    }
    if (role.rect && rect == nullptr) {
      rect = static_cast<const RectTransform*>(component.get());
    }
    graphics = graphics || role.graphic != Graphic::None;
  }
  if (group != nullptr && group->enabled()) {
    alpha *= std::clamp(group->alpha, 0.0F, 1.0F);
  }
  if (alpha <= 0.0F) {
    // Nothing under a fully faded group can show.
    return;
  }
  // A layer the main camera does not show hides the object's own graphics, not its children's.
  const bool shown = camera_ == nullptr || camera_->Renders(object.layer());
  rect_ = rect;
  for (const auto& component : object.components()) {
    if (!graphics || !shown) {
      break;
    }
    if (!component->enabled()) {
      continue;
    }
    const Component* c = component.get();
    switch (RoleOf(*c).graphic) {
      case Graphic::Image:
        DrawImage(object, *static_cast<const Image*>(c), alpha);
        break;
      case Graphic::Text:
        DrawText(object, *static_cast<const Text*>(c), alpha);
        break;
      case Graphic::Skeleton:
        DrawSkeleton(object, *static_cast<const SkeletonAnimation*>(c), alpha);
        break;
      case Graphic::Line:
        DrawLine(object, *static_cast<const LineRenderer*>(c), alpha);
        break;
      case Graphic::Trail:
        DrawTrail(*static_cast<const TrailRenderer*>(c), alpha);
        break;
      case Graphic::Particles:
        DrawParticles(object, *static_cast<const ParticleSystem*>(c), alpha);
        break;
      case Graphic::None:
        break;
    }
  }
  for (const GameObject* child : object.children()) {
    DrawObject(*child, alpha);
  }
}

bool SceneRenderer::Culled(const Placement& at, Vec2 size, Vec2 pivot) const {
  // A circle around the pivot that holds the whole rectangle at any turn.
  const float reachX = std::max(pivot.x, 1.0F - pivot.x) * std::fabs(size.x) * at.scaleX;
  const float reachY = std::max(pivot.y, 1.0F - pivot.y) * std::fabs(size.y) * at.scaleY;
  const float r = std::hypot(reachX, reachY);
  const float left = box_.left;
  const float top = box_.top;
  const float right = box_.left + box_.pictureWidth();
  const float bottom = box_.top + box_.pictureHeight();
  return at.pivot.x + r < left || at.pivot.x - r > right || at.pivot.y + r < top || at.pivot.y - r > bottom;
}

void SceneRenderer::DrawImage(const GameObject& object, const Image& image, float alpha) {
  const SpriteTexture* sprite = image.sprite.empty() ? nullptr : textures_.Get(image.sprite);
  Vec2 size;
  Vec2 pivot;
  RectOf(
      sprite != nullptr ? Vec2{static_cast<float>(sprite->width), static_cast<float>(sprite->height)} : Vec2{100, 100},
      size, pivot);
  Color color = image.color;
  color.a *= alpha;
  if (color.a <= 0.0F) {
    return;
  }
  const Placement at = Place(object, box_);
  if (Culled(at, size, pivot)) {
    ++stats_.culled;
    return;
  }
  ImagePieces(image, size, pivot, pieces_);
  if (const RenderTexture* mask = image.cutoutMask.get()) {
    if (SDL_Texture* cover = cutouts_.Compose(image, sprite, *mask)) {
      const SpriteTexture worn{cover, mask->width, mask->height, mask->width, mask->height, false};
      DrawPieces(&worn, at, pieces_, color);
      return;
    }
  }
  DrawPieces(sprite, at, pieces_, color);
}

void SceneRenderer::DrawSkeleton(const GameObject& object, const SkeletonAnimation& skeleton, float alpha) {
  if (skeleton.animation.empty()) {
    return;
  }
  const std::string spritePath = skeleton.spritePrefix + skeleton.animation;
  const SpriteTexture* sprite = textures_.Get(spritePath);
  Vec2 size;
  Vec2 pivot;
  RectOf(
      sprite != nullptr ? Vec2{static_cast<float>(sprite->width), static_cast<float>(sprite->height)} : Vec2{200, 60},
      size, pivot);
  if (sprite == nullptr) {
    // No picture for this pose: say which pose it is, so the figure's state is still visible.
    DrawCaption(object, &skeleton, skeleton.animation, size, pivot, alpha);
    return;
  }
  const Placement at = Place(object, box_);
  if (Culled(at, size, pivot)) {
    ++stats_.culled;
    return;
  }
  const float x0 = -pivot.x * size.x;
  const float y0 = -pivot.y * size.y + IdleBob(skeleton);
  pieces_.clear();
  pieces_.push_back({x0, y0, x0 + size.x, y0 + size.y, 0, 0, 1, 1});
  DrawPieces(sprite, at, pieces_, Color{1, 1, 1, alpha});
}

void SceneRenderer::DrawLine(const GameObject& object, const LineRenderer& line, float alpha) {
  if (line.positions.size() < 2) {
    return;
  }
  stripPoints_.clear();
  stripFade_.clear();
  for (const Vec3& p : line.positions) {
    const Vec3 w = line.useWorldSpace ? p : object.TransformPoint(p);
    stripPoints_.push_back({w.x, w.y});
    stripFade_.push_back(1.0F);
  }
  Color color = line.color;
  color.a *= alpha;
  DrawStrip(stripPoints_, stripFade_, line.width, color);
}

void SceneRenderer::DrawTrail(const TrailRenderer& trail, float alpha) {
  const auto& points = trail.points();
  if (points.size() < 2) {
    return;
  }
  const double now = world_->time();
  const double span = std::max(static_cast<double>(trail.time), 1e-3);
  stripPoints_.clear();
  stripFade_.clear();
  for (const TrailRenderer::Point& p : points) {
    stripPoints_.push_back({p.position.x, p.position.y});
    // The tail fades out as its points age.
    stripFade_.push_back(static_cast<float>(std::clamp(1.0 - (now - p.time) / span, 0.0, 1.0)));
  }
  Color color = trail.color;
  color.a *= alpha;
  DrawStrip(stripPoints_, stripFade_, trail.width, color);
}

void SceneRenderer::DrawParticles(const GameObject& object, const ParticleSystem& particles, float alpha) {
  if (!particles.isPlaying() || particles.burstCount() <= 0 || particles.lifetime <= 0) {
    return;
  }
  const auto age = static_cast<float>(world_->time() - particles.burstStart());
  const float life = std::clamp(age / particles.lifetime, 0.0F, 1.0F);
  const Vec3 origin = object.position();
  const SpriteTexture* sprite = particles.sprite.empty() ? nullptr : textures_.Get(particles.sprite);
  Color color = particles.color;
  color.a *= alpha * (1.0F - life);
  if (color.a <= 0) {
    return;
  }
  const int count = std::min(particles.burstCount(), 256);
  for (int i = 0; i < count; ++i) {
    // Evenly spread directions, each a little off its neighbours' spacing and speed, always the same
    // for the same particle so a burst does not flicker.
    const float turn = (static_cast<float>(i) + 0.37F * std::sin(static_cast<float>(i) * 12.9898F)) /
                       static_cast<float>(count) * 2.0F * std::numbers::pi_v<float>;
    const float reach = particles.speed * age * (0.75F + 0.25F * std::cos(static_cast<float>(i) * 78.233F));
    Placement at;
    at.pivot = box_.CanvasToWindow({origin.x + std::cos(turn) * reach, origin.y + std::sin(turn) * reach});
    at.scaleX = box_.scale;
    at.scaleY = box_.scale;
    const Vec2 size{particles.size, particles.size};
    if (Culled(at, size, {0.5F, 0.5F})) {
      ++stats_.culled;
      continue;
    }
    pieces_.clear();
    pieces_.push_back({-size.x / 2, -size.y / 2, size.x / 2, size.y / 2, 0, 0, 1, 1});
    DrawPieces(sprite, at, pieces_, color);
  }
}

void SceneRenderer::DrawStrip(const std::vector<Vec2>& points, const std::vector<float>& fade, float width,
                              Color color) {
  if (color.a <= 0 || width <= 0) {
    return;
  }
  vertices_.clear();
  indices_.clear();
  const float half = width * box_.scale / 2;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 a = box_.CanvasToWindow(points[i]);
    const Vec2 b = box_.CanvasToWindow(points[i + 1]);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len < 1e-4F) {
      continue;
    }
    // Never thinner than a pixel, so a fine fishing line stays visible in a small window.
    const float h = std::max(half, 0.5F);
    const float nx = -dy / len * h;
    const float ny = dx / len * h;
    const SDL_Color ca{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * fade[i])};
    const SDL_Color cb{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * fade[i + 1])};
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{a.x + nx, a.y + ny}, ca, {0, 0}});
    vertices_.push_back({{b.x + nx, b.y + ny}, cb, {0, 0}});
    vertices_.push_back({{b.x - nx, b.y - ny}, cb, {0, 0}});
    vertices_.push_back({{a.x - nx, a.y - ny}, ca, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) {
      indices_.push_back(base + k);
    }
  }
  if (!indices_.empty()) {
    ++stats_.drawn;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
}

bool SceneRenderer::PieceRect(const Placement& at, const Piece& p, SDL_FRect& dst) {
  float lx0 = p.x0;
  float lx1 = p.x1;
  if (at.mirrored) {
    // Mirrored about the pivot: the piece moves to the other side and its picture is flipped.
    lx0 = -p.x1;
    lx1 = -p.x0;
  }
  dst = {at.pivot.x + lx0 * at.scaleX, at.pivot.y - p.y1 * at.scaleY, (lx1 - lx0) * at.scaleX,
         (p.y1 - p.y0) * at.scaleY};
  if (std::fabs(at.angleDegrees) <= kTurnedDegrees) {
    // Whole pixels: a sprite drawn at its texture's size then goes out as a plain copy, and
    // neighbouring pieces meet without a seam.
    const float x0 = std::round(dst.x);
    const float y0 = std::round(dst.y);
    dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
  }
  return dst.w > 0 && dst.h > 0;
}

bool SceneRenderer::PieceSource(const SpriteTexture& sprite, const Piece& p, SDL_Rect& src) {
  const auto tw = static_cast<float>(sprite.texWidth);
  const auto th = static_cast<float>(sprite.texHeight);
  const int sx = static_cast<int>(std::lround(p.u0 * tw));
  const int sy = static_cast<int>(std::lround(p.v0 * th));
  const int sw = std::max(1, static_cast<int>(std::lround(p.u1 * tw)) - sx);
  const int sh = std::max(1, static_cast<int>(std::lround(p.v1 * th)) - sy);
  src = {sx, sy, std::min(sw, sprite.texWidth - sx), std::min(sh, sprite.texHeight - sy)};
  return src.w > 0 && src.h > 0;
}

bool SceneRenderer::DrawPrepared(const SpriteTexture& sprite, const Placement& at, const std::vector<Piece>& pieces,
                                 Color color) {
  if (sprite.pixels == nullptr || pieces.empty()) {
    return false;
  }
  const bool turned = std::fabs(at.angleDegrees) > kTurnedDegrees;
  const bool full = color.a >= 1.0F;
  SDL_FRect dst;
  SDL_Rect src;
  bool plainCopy = sprite.opaque && full && !turned && !at.mirrored;
  for (size_t i = 0; plainCopy && i < pieces.size(); ++i) {
    plainCopy = !PieceRect(at, pieces[i], dst) || !PieceSource(sprite, pieces[i], src) ||
                (src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h));
  }
  if (plainCopy) {
    // An opaque sprite copied at its texture's size, such as a sea tile: the tint is applied once,
    // not to every pixel of every frame, once the tile stays a few frames. The copy has the
    // texture's size, so every piece reads the same texels from it.
    const SpriteVariant* tinted = variants_.SteadyTinted(sprite, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    if (tinted == nullptr) {
      return false;
    }
    for (const Piece& p : pieces) {
      if (PieceRect(at, p, dst) && PieceSource(sprite, p, src)) {
        ++stats_.drawn;
        SDL_RenderCopyF(renderer_, tinted->texture, &src, &dst);
      }
    }
    return true;
  }
  // A whole sprite resized, mirrored or turned: the copy holds it as it shows, and only its tint
  // and fade are applied as it is copied.
  if (pieces.size() != 1 || !PieceRect(at, pieces[0], dst) || !PieceSource(sprite, pieces[0], src) || src.x != 0 ||
      src.y != 0 || src.w != sprite.texWidth || src.h != sprite.texHeight) {
    return false;
  }
  const int width = static_cast<int>(std::lround(dst.w));
  const int height = static_cast<int>(std::lround(dst.h));
  if (!turned && !at.mirrored && width == src.w && height == src.h) {
    return false;
  }
  const Vec2 centre{at.pivot.x - dst.x, at.pivot.y - dst.y};
  const SpriteVariant* placed =
      variants_.Placed(sprite, width, height, at.mirrored, turned ? at.angleDegrees : 0.0F, centre);
  if (placed == nullptr) {
    return false;
  }
  SDL_SetTextureColorMod(placed->texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(placed->texture, ToByte(color.a));
  SDL_SetTextureBlendMode(placed->texture, sprite.opaque && full && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect out{static_cast<int>(std::lround(dst.x + placed->offset.x)),
                     static_cast<int>(std::lround(dst.y + placed->offset.y)), placed->width, placed->height};
  ++stats_.drawn;
  SDL_RenderCopy(renderer_, placed->texture, nullptr, &out);
  return true;
}

void SceneRenderer::DrawPieces(const SpriteTexture* sprite, const Placement& at, const std::vector<Piece>& pieces,
                               Color color) {
  if (spriteCopies_ && sprite != nullptr && DrawPrepared(*sprite, at, pieces, color)) {
    return;
  }
  const bool turned = std::fabs(at.angleDegrees) > kTurnedDegrees;
  SDL_Texture* texture = sprite != nullptr ? sprite->texture : nullptr;
  if (texture != nullptr) {
    SDL_SetTextureColorMod(texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(color.a));
    // An opaque picture at full strength is copied, not blended: much cheaper on the CPU.
    SDL_SetTextureBlendMode(texture, sprite->opaque && color.a >= 1.0F ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  for (const Piece& p : pieces) {
    SDL_FRect dst;
    if (!PieceRect(at, p, dst)) {
      continue;
    }
    const SDL_FPoint centre{at.pivot.x - dst.x, at.pivot.y - dst.y};
    ++stats_.drawn;
    if (texture != nullptr) {
      SDL_Rect src;
      if (!PieceSource(*sprite, p, src)) {
        continue;
      }
      SDL_RenderCopyExF(renderer_, texture, &src, &dst, at.angleDegrees, &centre,
                        at.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      continue;
    }
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    if (!turned) {
      SDL_RenderFillRectF(renderer_, &dst);
      continue;
    }
    // A turned plain rectangle: two triangles about the pivot.
    const float rad = at.angleDegrees / kRadToDeg;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const SDL_Color vc{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const float corners[4][2] = {
        {dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h}, {dst.x, dst.y + dst.h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      const float dx = corners[i][0] - at.pivot.x;
      const float dy = corners[i][1] - at.pivot.y;
      v[i].position = {at.pivot.x + dx * c - dy * s, at.pivot.y + dx * s + dy * c};
      v[i].color = vc;
      v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
  }
}

}  // namespace platform
