#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/handle.h"
#include "platform/sdl/cutout_images.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sprite_variants.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Backdrop;
class Camera;
class Component;
class GameObject;
class Image;
class RectTransform;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
class SkeletonAnimation;
struct SpriteTexture;
class Text;
class TextCache;
struct TextTexture;
enum class TextAlign;
class TextureCache;
class World;
struct TypeInfo;

// Counts of one drawn frame, for the frame-time bench and the tests.
struct RenderStats {
  int objectsVisited = 0;
  int drawn = 0;   // sprites, rectangles, texts and lines sent to the renderer
  int culled = 0;  // graphics wholly outside the picture
};

// Draws the world's scene graph onto the canvas picture of the window. The game never draws: this
// reads the scene after the frame has run and paints it, roots first, each object before its
// children, later siblings over earlier ones. Objects not active in the hierarchy are skipped; a
// canvas group fades everything under it.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);

  // Clears the window (the bars a shade darker than the scene's backdrop colour, the picture in it,
  // both black without one)
  // and draws every visible object.
  void Draw(const World& world, const Letterbox& box);
  [[nodiscard]] const RenderStats& stats() const { return stats_; }
  // Ready-drawn copies of sprites (on by default) spare the software renderer tinting, resizing
  // and turning them every frame; off, every sprite is drawn straight from its texture.
  void SetSpriteCopies(bool enabled) { spriteCopies_ = enabled; }
  [[nodiscard]] const SpriteVariants& variants() const { return variants_; }

  // Where an object lands in the window: its pivot point, its scale in window pixels per local unit,
  // its turn and whether it is mirrored. Taken from the object's world transform.
  struct Placement {
    Vec2 pivot;
    float scaleX = 1;
    float scaleY = 1;
    float angleDegrees = 0;  // clockwise on screen, as the renderer turns
    bool mirrored = false;
  };
  static Placement Place(const GameObject& object, const Letterbox& box);

  // A rectangle of the object's local space (pivot at the origin, y up) and the share of the
  // texture that fills it (u to the right, v downwards, 0..1).
  struct Piece {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
  };
  // The pieces an image is drawn in: cut by its fill amount, split where its scrolled texture wraps.
  static void ImagePieces(const Image& image, Vec2 size, Vec2 pivot, std::vector<Piece>& out);

 private:
  void DrawObject(const GameObject& object, float alpha);
  void DrawImage(const GameObject& object, const Image& image, float alpha);
  void DrawText(const GameObject& object, const Text& text, float alpha);
  void DrawSkeleton(const GameObject& object, const SkeletonAnimation& skeleton, float alpha);
  // How far a looping pose stands above its place this frame, in local units.
  [[nodiscard]] float IdleBob(const SkeletonAnimation& skeleton) const;
  void DrawCaption(const GameObject& object, const void* owner, const std::string& caption, Vec2 size, Vec2 pivot,
                   float alpha);
  // A set text between local x `left` and `right`, placed by its alignment, centred on `yMid`; its
  // rim, if it has one, goes first.
  void DrawTextPicture(const TextTexture& picture, const Placement& at, float left, float right, float yMid,
                       TextAlign align, Color color, Color outlineColor);
  // The rectangle the drawn object's graphics fill: its RectTransform, or the picture's own size
  // about its centre when the object has none.
  void RectOf(Vec2 fallbackSize, Vec2& size, Vec2& pivot) const;
  // What the renderer makes of a component.
  enum class Graphic : uint8_t { None, Image, Text, Skeleton, Line, Trail, Particles };
  struct Role {
    Graphic graphic = Graphic::None;
    bool group = false;  // a canvas group
    bool rect = false;   // a RectTransform
    bool camera = false;
  };
  Role RoleOf(const Component& component);
  // The camera whose layers are shown: the one the game takes as its main camera.
  const Camera* MainCamera(const World& world);
  void DrawLine(const GameObject& object, const LineRenderer& line, float alpha);
  void DrawTrail(const TrailRenderer& trail, float alpha);
  void DrawParticles(const GameObject& object, const ParticleSystem& particles, float alpha);
  // A strip of quads through canvas points; `fade` gives each point's share of the colour's alpha.
  void DrawStrip(const std::vector<Vec2>& points, const std::vector<float>& fade, float width, Color color);

  // Sends pieces of a sprite (or, with none, of a plain colour) to the renderer.
  void DrawPieces(const SpriteTexture* sprite, const Placement& at, const std::vector<Piece>& pieces, Color color);
  // The same through a ready-drawn copy of the sprite, where one fits; false when none does.
  bool DrawPrepared(const SpriteTexture& sprite, const Placement& at, const std::vector<Piece>& pieces, Color color);
  // Where a piece lands in the window, in whole pixels unless the object is turned; false when it
  // covers no pixel.
  static bool PieceRect(const Placement& at, const Piece& p, SDL_FRect& dst);
  // The texels a piece shows; false when it shows none.
  static bool PieceSource(const SpriteTexture& sprite, const Piece& p, SDL_Rect& src);
  [[nodiscard]] bool Culled(const Placement& at, Vec2 size, Vec2 pivot) const;
  // The colour the picture is cleared with.
  [[nodiscard]] Color BackdropColor(const World& world);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  SpriteVariants variants_;
  CutoutImages cutouts_;
  bool spriteCopies_ = true;
  // The scene's backdrop, found once and kept while its object lives.
  const Backdrop* backdrop_ = nullptr;
  ObjectHandle backdropObject_;
  RenderStats stats_;
  Letterbox box_;
  const World* world_ = nullptr;
  const Camera* camera_ = nullptr;       // the main camera, whose culling mask picks the layers shown
  const RectTransform* rect_ = nullptr;  // the rectangle of the object whose graphics are drawn
  std::unordered_map<const TypeInfo*, Role> roles_;
  // Reused every draw, so a frame allocates nothing once warm.
  std::vector<Piece> pieces_;
  std::vector<Vec2> stripPoints_;
  std::vector<float> stripFade_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
