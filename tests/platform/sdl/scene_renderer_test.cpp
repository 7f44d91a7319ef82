// The window's drawing of the scene graph, on a software renderer that paints into memory: no
// display is needed, and the pixels can be read back exactly.
#include "platform/sdl/scene_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/render/backdrop.h"
#include "platform/render/render_types.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sprite_variants.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Letterbox;
using platform::Vec2;
using platform::Vec3;

struct Rgb {
  int r;
  int g;
  int b;
};

// A 540 x 960 picture (the default window), a world with the engine's types, and the renderer.
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spriteDir_ = std::filesystem::temp_directory_path() / ("hc_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(spriteDir_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    platform::RegisterPlatformTypes(registry_);
    platform::RegisterRenderTypes(registry_);
    world_ = std::make_unique<platform::World>(registry_, log_);
    fonts_ = std::make_unique<platform::FontLibrary>(log_);
    textures_ = std::make_unique<platform::TextureCache>(renderer_, spriteDir_, log_);
    texts_ = std::make_unique<platform::TextCache>(renderer_, *fonts_);
    scene_ = std::make_unique<platform::SceneRenderer>(renderer_, *textures_, *texts_);
  }

  void TearDown() override {
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    scene_.reset();
    texts_.reset();
    textures_.reset();
    fonts_.reset();
    world_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    std::filesystem::remove_all(spriteDir_);
  }

  // A rectangle object with a plain-colour image, centred at a canvas point.
  GameObject* Rect(const char* name, GameObject* parent, Vec3 at, Vec2 size, Color color) {
    GameObject* o = world_->CreateObject(name, parent);
    o->SetLocalPosition(at);
    world_->AddComponent<platform::RectTransform>(*o)->size = size;
    world_->AddComponent<Image>(*o)->color = color;
    return o;
  }

  // Writes a sprite of w x h pixels; `paint` gives each pixel's colour, `alpha` (if any) its opacity.
  template <class F>
  void WriteSprite(const std::string& name, int w, int h, F paint, int (*alpha)(int x, int y, int w, int h) = nullptr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Rgb c = paint(x, y);
        const int a = alpha != nullptr ? alpha(x, y, w, h) : 255;
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, a);
      }
    }
    ASSERT_EQ(IMG_SavePNG(s, (spriteDir_ / (name + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  void Draw() {
    for (GameObject* root : world_->roots()) {
      world_->Activate(*root);
    }
    scene_->Draw(*world_, Letterbox::Fit(540, 960));
    SDL_RenderPresent(renderer_);
  }

  // The pixel under a canvas point.
  Rgb At(float canvasX, float canvasY) const {
    const Vec2 p = Letterbox::Fit(540, 960).CanvasToWindow({canvasX, canvasY});
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(v, surface_->format, &r, &g, &b);
    return {r, g, b};
  }

  // Every pixel of the picture, for comparing two drawings.
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> out;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
      out.insert(out.end(), row, row + surface_->w);
    }
    return out;
  }

  platform::Log log_;
  platform::TypeRegistry registry_;
  std::unique_ptr<platform::World> world_;
  std::filesystem::path spriteDir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<platform::FontLibrary> fonts_;
  std::unique_ptr<platform::TextureCache> textures_;
  std::unique_ptr<platform::TextCache> texts_;
  std::unique_ptr<platform::SceneRenderer> scene_;
};

void ExpectRgb(Rgb got, Rgb want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 3) << where;
  EXPECT_NEAR(got.g, want.g, 3) << where;
  EXPECT_NEAR(got.b, want.b, 3) << where;
}

TEST_F(SceneRendererTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
  GameObject* back = Rect("Back", nullptr, {0, 0, 0}, {1080, 1920}, {1, 0, 0, 1});
  Rect("Left", back, {-100, 0, 0}, {400, 400}, {0, 0, 1, 1});
  Rect("Right", back, {100, 0, 0}, {400, 400}, {0, 1, 0, 1});
  // A root made after the first one covers it too.
  Rect("Top", nullptr, {0, 600, 0}, {200, 200}, {1, 1, 1, 1});
  Draw();
  ExpectRgb(At(-400, -700), {255, 0, 0}, "parent alone");
  ExpectRgb(At(-250, 0), {0, 0, 255}, "first child");
  ExpectRgb(At(0, 0), {0, 255, 0}, "where the later sibling overlaps");
  ExpectRgb(At(0, 600), {255, 255, 255}, "second root");
}

TEST_F(SceneRendererTest, InactiveObjectsAndTheirChildrenAreNotDrawn) {
  GameObject* panel = Rect("Panel", nullptr, {0, 0, 0}, {400, 400}, {1, 0, 0, 1});
  Rect("Inside", panel, {0, 0, 0}, {100, 100}, {0, 1, 0, 1});
  GameObject* hiddenChild = Rect("Hidden", nullptr, {0, 500, 0}, {100, 100}, {0, 0, 1, 1});
  panel->SetActive(false);
  hiddenChild->SetActive(false);
  Draw();
  ExpectRgb(At(0, 0), {0, 0, 0}, "hidden panel and its child");
  ExpectRgb(At(0, 500), {0, 0, 0}, "hidden object");
}

TEST_F(SceneRendererTest, CanvasGroupAlphaFadesEverythingBelowIt) {
  GameObject* group = world_->CreateObject("Group");
  auto* canvasGroup = world_->AddComponent<platform::CanvasGroup>(*group);
  canvasGroup->alpha = 0.5F;
  GameObject* half = Rect("Half", group, {-200, 0, 0}, {200, 200}, {1, 1, 1, 1});
  // Alphas multiply down the hierarchy: 0.5 x 0.5.
  GameObject* inner = world_->CreateObject("Inner", group);
  world_->AddComponent<platform::CanvasGroup>(*inner)->alpha = 0.5F;
  Rect("Quarter", inner, {200, 0, 0}, {200, 200}, {1, 1, 1, 1});
  (void)half;
  Draw();
  ExpectRgb(At(-200, 0), {128, 128, 128}, "one group");
  ExpectRgb(At(200, 0), {64, 64, 64}, "two nested groups");

  canvasGroup->alpha = 0;
  Draw();
  ExpectRgb(At(-200, 0), {0, 0, 0}, "faded out");
  ExpectRgb(At(200, 0), {0, 0, 0}, "faded out below");
}

TEST_F(SceneRendererTest, FillAmountShowsOnlyItsShareOfTheImage) {
  GameObject* bar = Rect("Bar", nullptr, {0, 0, 0}, {800, 100}, {1, 1, 1, 1});
  Image* image = bar->GetComponent<Image>();
  image->fillMethod = platform::FillMethod::Horizontal;
  image->fillAmount = 0.25F;
  GameObject* column = Rect("Column", nullptr, {0, -400, 0}, {100, 800}, {0, 1, 0, 1});
  Image* vertical = column->GetComponent<Image>();
  vertical->fillMethod = platform::FillMethod::Vertical;
  vertical->fillAmount = 0.5F;
  Draw();
  ExpectRgb(At(-390, 0), {255, 255, 255}, "left edge of a quarter fill");
  ExpectRgb(At(-210, 0), {255, 255, 255}, "inside the quarter");
  ExpectRgb(At(-190, 0), {0, 0, 0}, "past the quarter");
  ExpectRgb(At(0, -790), {0, 255, 0}, "bottom half of a vertical fill");
  ExpectRgb(At(0, -10), {0, 0, 0}, "top half of a vertical fill");
}

TEST_F(SceneRendererTest, MissingSpriteDrawsATintedRectangle) {
  GameObject* o = Rect("Ghost", nullptr, {0, 0, 0}, {300, 300}, {0.2F, 0.4F, 1, 1});
  o->GetComponent<Image>()->sprite = "no/such/sprite";
  Draw();
  ExpectRgb(At(0, 0), {51, 102, 255}, "stand-in rectangle");
  EXPECT_EQ(textures_->missingCount(), 1U);
  Draw();
  EXPECT_EQ(textures_->missingCount(), 1U) << "a missing sprite is looked for once";
}

TEST_F(SceneRendererTest, SpritesAreTintedMirroredAndTurned) {
  // Left half red, right half blue.
  WriteSprite("halves", 8, 8, [](int x, int) { return x < 4 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; });
  GameObject* plain = Rect("Plain", nullptr, {-300, 500, 0}, {400, 400}, {1, 1, 1, 1});
  plain->GetComponent<Image>()->sprite = "halves";
  GameObject* mirrored = Rect("Mirrored", nullptr, {300, 500, 0}, {400, 400}, {1, 1, 1, 1});
  mirrored->GetComponent<Image>()->sprite = "halves";
  mirrored->SetLocalEulerAngles({0, 180, 0});
  // A quarter turn anticlockwise puts the sprite's left half at the bottom.
  GameObject* turned = Rect("Turned", nullptr, {0, -500, 0}, {400, 400}, {1, 1, 1, 1});
  turned->GetComponent<Image>()->sprite = "halves";
  turned->SetLocalEulerAngles({0, 0, 90});
  GameObject* tinted = Rect("Tinted", nullptr, {0, 0, 0}, {200, 200}, {0, 1, 1, 1});
  tinted->GetComponent<Image>()->sprite = "halves";
  Draw();
  ExpectRgb(At(-400, 500), {255, 0, 0}, "plain left");
  ExpectRgb(At(-200, 500), {0, 0, 255}, "plain right");
  ExpectRgb(At(200, 500), {0, 0, 255}, "mirrored left");
  ExpectRgb(At(400, 500), {255, 0, 0}, "mirrored right");
  ExpectRgb(At(0, -600), {255, 0, 0}, "turned bottom");
  ExpectRgb(At(0, -400), {0, 0, 255}, "turned top");
  ExpectRgb(At(-50, 0), {0, 0, 0}, "red tinted by cyan");
  ExpectRgb(At(50, 0), {0, 0, 255}, "blue tinted by cyan");
}

TEST_F(SceneRendererTest, ScaleComesFromTheWholeHierarchyAndOffscreenObjectsAreCulled) {
  GameObject* parent = world_->CreateObject("Parent");
  parent->SetLocalScale({2, 2, 1});
  Rect("Small", parent, {0, 0, 0}, {100, 100}, {1, 1, 1, 1});
  Rect("Far", nullptr, {0, 5000, 0}, {100, 100}, {1, 1, 1, 1});
  Draw();
  ExpectRgb(At(90, 90), {255, 255, 255}, "inside the doubled square");
  ExpectRgb(At(110, 0), {0, 0, 0}, "outside it");
  EXPECT_EQ(scene_->stats().culled, 1);
}

TEST_F(SceneRendererTest, TextIsLaidOutAgainOnlyWhenItChanges) {
  if (!fonts_->available()) {
    GTEST_SKIP() << "no font on this machine";
  }
  GameObject* o = world_->CreateObject("Label");
  world_->AddComponent<platform::RectTransform>(*o)->size = {600, 120};
  auto* text = world_->AddComponent<platform::Text>(*o);
  text->SetText("12345");
  text->fontSize = 100;
  Draw();
  Draw();
  EXPECT_EQ(texts_->rasterisations(), 1U);
  text->color = {1, 0, 0, 1};
  Draw();
  EXPECT_EQ(texts_->rasterisations(), 1U) << "a colour change is a tint, not a new layout";
  text->SetText("678");
  Draw();
  EXPECT_EQ(texts_->rasterisations(), 2U);
  // Some of the glyphs' pixels are the text's colour.
  bool sawRed = false;
  for (float x = -150; x <= 150 && !sawRed; x += 2) {
    const Rgb c = At(x, 0);
    sawRed = c.r > 200 && c.g < 40 && c.b < 40;
  }
  EXPECT_TRUE(sawRed);
}

TEST_F(SceneRendererTest, TextsOfTheSameWordsAndStyleShareOnePicture) {
  if (!fonts_->available()) {
    GTEST_SKIP() << "no font on this machine";
  }
  platform::TextStyle style;
  style.pixelSize = 30;
  style.outlinePixels = 2;
  const int first = 0;
  const int second = 0;
  const platform::TextTexture* a = texts_->Get(&first, {}, 1, "+250", style);
  const platform::TextTexture* b = texts_->Get(&second, {}, 7, "+250", style);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(texts_->rasterisations(), 1U);
  // One of them moves on; the other keeps its picture.
  EXPECT_NE(texts_->Get(&second, {}, 8, "+300", style), a);
  EXPECT_EQ(texts_->Get(&first, {}, 1, "+250", style), a);
  EXPECT_EQ(texts_->rasterisations(), 2U);
  // A pop-up gone and another one with the same number soon after: no new layout. Long unused,
  // owners and pictures go.
  for (int frame = 0; frame < 10; ++frame) {
    texts_->EndFrame();
  }
  const int third = 0;
  ASSERT_EQ(texts_->Get(&third, {}, 1, "+250", style), a);
  EXPECT_EQ(texts_->rasterisations(), 2U);
  for (uint64_t frame = 0; frame < platform::TextCache::kKeepFrames + 2; ++frame) {
    texts_->EndFrame();
  }
  EXPECT_EQ(texts_->size(), 0U);
  EXPECT_EQ(texts_->pictures(), 0U);
}

// The window pixels of one colour (within a small tolerance), as (x, y) pairs.
std::vector<std::pair<int, int>> PixelsOf(const SDL_Surface* surface, Rgb want) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r = 0;
      Uint8 g = 0;
      Uint8 b = 0;
      SDL_GetRGB(row[x], surface->format, &r, &g, &b);
      if (std::abs(r - want.r) < 24 && std::abs(g - want.g) < 24 && std::abs(b - want.b) < 24) {
        out.emplace_back(x, y);
      }
    }
  }
  return out;
}

TEST_F(SceneRendererTest, AnOutlinedTextHasItsRimAroundItsGlyphsAndNowhereElse) {
  if (!fonts_->available()) {
    GTEST_SKIP() << "no font on this machine";
  }
  Rect("Ground", nullptr, {0, 0, 0}, {1080, 1920}, {0, 0, 1, 1});
  GameObject* o = world_->CreateObject("Label");
  world_->AddComponent<platform::RectTransform>(*o)->size = {800, 240};
  auto* text = world_->AddComponent<platform::Text>(*o);
  text->SetText("80");
  text->fontSize = 200;
  text->bold = true;
  text->color = {0, 1, 0, 1};
  Draw();
  const auto glyphs = PixelsOf(surface_, {0, 255, 0});
  ASSERT_GT(glyphs.size(), 200U);

  // 12 canvas units at the 540-wide window's scale of one half: a rim of 6 pixels.
  text->outlineWidth = 12;
  text->outlineColor = {1, 0, 0, 1};
  Draw();
  const auto rim = PixelsOf(surface_, {255, 0, 0});
  ASSERT_GT(rim.size(), glyphs.size() / 4) << "the rim shows";
  EXPECT_EQ(PixelsOf(surface_, {0, 255, 0}).size(), glyphs.size()) << "the glyphs are drawn whole over their rim";
  // Every rim pixel lies within the rim's width of a glyph pixel.
  constexpr int kRimPixels = 6;
  for (const auto& [x, y] : rim) {
    const bool near = std::any_of(glyphs.begin(), glyphs.end(), [&](const auto& g) {
      return std::abs(g.first - x) <= kRimPixels + 1 && std::abs(g.second - y) <= kRimPixels + 1;
    });
    ASSERT_TRUE(near) << "rim pixel (" << x << ", " << y << ") far from any glyph";
  }
}

// The width in window pixels of what a text draws, from its leftmost to its rightmost glyph pixel.
int DrawnWidth(const SDL_Surface* surface) {
  const auto pixels = PixelsOf(surface, {255, 255, 255});
  if (pixels.empty()) {
    return 0;
  }
  const auto [lo, hi] =
      std::minmax_element(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return hi->first - lo->first + 1;
}

TEST_F(SceneRendererTest, ATextFitToItsBoxShrinksOnlyWhenTooWideAndNeverBelowItsMinimum) {
  if (!fonts_->available()) {
    GTEST_SKIP() << "no font on this machine";
  }
  // A 300-unit box: 150 pixels in the 540-wide window.
  GameObject* o = world_->CreateObject("Counter");
  world_->AddComponent<platform::RectTransform>(*o)->size = {300, 100};
  auto* text = world_->AddComponent<platform::Text>(*o);
  text->fontSize = 80;
  const auto widthOf = [&](const char* shown, bool fit, int minFontSize) {
    text->SetText(shown);
    text->fitToBox = fit;
    text->minFontSize = minFontSize;
    Draw();
    return DrawnWidth(surface_);
  };
  const int longFree = widthOf("1.234568E+07", false, 16);
  ASSERT_GT(longFree, 150) << "the long counter overflows its box when left alone";
  const int longFit = widthOf("1.234568E+07", true, 16);
  EXPECT_LE(longFit, 150) << "fitted, it keeps inside the box";
  EXPECT_GT(longFit, 120) << "and is shrunk no further than it needs";
  const int shortFree = widthOf("42", false, 16);
  EXPECT_EQ(widthOf("42", true, 16), shortFree) << "a text that fits keeps its size";
  // Its minimum, 60 of 80, leaves the long counter about three quarters as wide as it was.
  const int floored = widthOf("1.234568E+07", true, 60);
  EXPECT_GT(floored, 150);
  EXPECT_NEAR(floored, longFree * 60 / 80, longFree / 20);
}

// Each case draws one sprite twice, from its ready-drawn copy and straight from its texture.
struct CopyCase {
  const char* name;
  bool opaque;  // the sprite has no transparent pixel
  bool smooth;  // the textures are filtered when resized
  Vec2 size;    // canvas units; the sprite is 180 x 120 pixels, its texture half that
  Color color;
  float turn;     // degrees about z
  bool mirrored;  // turned 180 degrees about y
  bool exact;     // the copy must match pixel for pixel
};

TEST_F(SceneRendererTest, ReadyDrawnCopiesShowWhatTheTextureDrawsStraight) {
  const CopyCase cases[] = {
      {"tinted tile", true, true, {180, 120}, {0.5F, 0.7F, 0.9F, 1}, 0, false, true},
      {"tile drawn larger", true, true, {260, 170}, {0.6F, 0.6F, 0.6F, 1}, 0, false, true},
      {"sprite drawn larger", false, true, {260, 170}, {1, 1, 1, 1}, 0, false, true},
      {"mirrored and faded", false, true, {260, 170}, {1, 0.5F, 1, 0.5F}, 0, true, true},
      {"mirrored, unfiltered", false, false, {260, 170}, {1, 1, 1, 1}, 0, true, true},
      {"quarter turn", false, true, {260, 172}, {1, 1, 1, 1}, 90, false, false},
      {"turned and mirrored", false, true, {260, 170}, {1, 1, 1, 1}, 35, true, false},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, c.smooth ? "linear" : "nearest");
    const std::string sprite = std::string("copy_") + (c.opaque ? "o" : "t") + (c.smooth ? "s" : "n");
    // A diagonal colour ramp; the transparent one has a clear border and a soft edge.
    WriteSprite(
        sprite, 180, 120,
        [](int x, int y) {
          return Rgb{x * 255 / 179, y * 255 / 119, (x + y) * 255 / 298};
        },
        c.opaque ? nullptr
                 : +[](int x, int y, int w,
                       int h) { return std::clamp(std::min({x, y, w - 1 - x, h - 1 - y}) * 40, 0, 255); });
    GameObject* o = Rect("Sprite", nullptr, {13.3F, -7.6F, 0}, c.size, c.color);
    o->GetComponent<Image>()->sprite = sprite;
    o->SetLocalEulerAngles({0, c.mirrored ? 180.0F : 0.0F, c.turn});

    scene_->SetSpriteCopies(false);
    Draw();
    const std::vector<Uint32> straight = Pixels();
    scene_->SetSpriteCopies(true);
    const uint64_t madeBefore = scene_->variants().made();
    // A tinted tile gets its copy once it has stayed a few frames.
    for (uint64_t frame = 0; frame < platform::SpriteVariants::kSteadyFrames; ++frame) {
      Draw();
    }
    const std::vector<Uint32> copied = Pixels();
    EXPECT_EQ(scene_->variants().made(), madeBefore + 1) << "drawn from a copy";

    // A turned copy is filtered its own way and may sit a pixel apart along its outline; the rest
    // of it must agree.
    size_t differing = 0;
    size_t covered = 0;
    for (size_t i = 0; i < straight.size(); ++i) {
      int worst = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((straight[i] >> shift) & 0xFF) -
                                         static_cast<int>((copied[i] >> shift) & 0xFF)));
      }
      covered += (straight[i] & 0xFFFFFFU) != 0 ? 1 : 0;
      differing += worst > (c.exact ? 0 : 48) ? 1 : 0;
    }
    ASSERT_GT(covered, 1000U);
    if (c.exact) {
      EXPECT_EQ(differing, 0U);
    } else {
      EXPECT_LT(static_cast<double>(differing), 0.06 * static_cast<double>(covered));
    }
    o->SetActive(false);
  }
}

TEST_F(SceneRendererTest, ACopyIsMadeOnceAndAgainOnlyWhenTheDrawingChanges) {
  // Red top-left quarter, blue bottom-right quarter, green elsewhere.
  WriteSprite("tile", 64, 64, [](int x, int y) {
    return x < 32 && y < 32 ? Rgb{255, 0, 0} : x >= 32 && y >= 32 ? Rgb{0, 0, 255} : Rgb{0, 255, 0};
  });
  GameObject* tile = Rect("Tile", nullptr, {0, 0, 0}, {64, 64}, {1, 1, 1, 1});
  tile->GetComponent<Image>()->sprite = "tile";
  const auto steady = [&](const Letterbox& box) {
    for (uint64_t frame = 0; frame < platform::SpriteVariants::kSteadyFrames; ++frame) {
      scene_->Draw(*world_, box);
      SDL_RenderPresent(renderer_);
    }
  };
  Draw();
  EXPECT_EQ(scene_->variants().made(), 0U) << "a tile seen for one frame is drawn straight";
  ExpectRgb(At(-16, 16), {255, 0, 0}, "top-left quarter, drawn straight");
  steady(Letterbox::Fit(540, 960));
  Draw();
  EXPECT_EQ(scene_->variants().made(), 1U);
  ExpectRgb(At(-16, 16), {255, 0, 0}, "top-left quarter");
  tile->GetComponent<Image>()->color = {0.5F, 1, 1, 1};
  Draw();
  ExpectRgb(At(-16, 16), {128, 0, 0}, "tinted top-left quarter, drawn straight");
  steady(Letterbox::Fit(540, 960));
  EXPECT_EQ(scene_->variants().made(), 2U) << "a new tint is a new copy";
  ExpectRgb(At(-16, 16), {128, 0, 0}, "tinted top-left quarter");

  // A window of another size remakes the textures, so copies of the old ones must go: an old copy,
  // twice the size, would show its top-left quarter where the bottom-right one belongs.
  const Letterbox small = Letterbox::Fit(270, 480);
  steady(small);
  EXPECT_EQ(scene_->variants().made(), 3U);
  const Vec2 p = small.CanvasToWindow({16, -16});
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  SDL_GetRGB(static_cast<const Uint32*>(
                 surface_->pixels)[static_cast<int>(p.y) * (surface_->pitch / 4) + static_cast<int>(p.x)],
             surface_->format, &r, &g, &b);
  ExpectRgb({r, g, b}, {0, 0, 255}, "bottom-right quarter in the smaller window");
}

TEST_F(SceneRendererTest, BarsCarryTheSeaOnADarkerShadeWhenThePictureDoesNotFillTheWindow) {
  Rect("White", nullptr, {0, 0, 0}, {1080, 1920}, {1, 1, 1, 1});
  Draw();
  // The same scene in a wider window: the picture keeps to the middle, the sides are bars.
  const Letterbox wide = Letterbox::Fit(540 * 2, 960);
  scene_->Draw(*world_, wide);
  const auto* row = static_cast<const Uint32*>(surface_->pixels);
  EXPECT_EQ(row[10] & 0xFFFFFFU, 0U) << "without a sea the bars are black";
  EXPECT_EQ(row[300] & 0xFFFFFFU, 0xFFFFFFU) << "picture";

  GameObject* view = world_->CreateObject("View");
  auto* backdrop = world_->AddComponent<platform::Backdrop>(*view);
  backdrop->surfaceColor = {0.2F, 0.6F, 1, 1};
  backdrop->deepColor = backdrop->surfaceColor;
  world_->Activate(*view);
  scene_->Draw(*world_, wide);
  // The sea at seven tenths of its strength.
  EXPECT_NEAR(static_cast<int>((row[10] >> 16) & 0xFFU), 36, 2) << "left bar, red";
  EXPECT_NEAR(static_cast<int>((row[10] >> 8) & 0xFFU), 107, 2) << "left bar, green";
  EXPECT_NEAR(static_cast<int>(row[10] & 0xFFU), 178, 2) << "left bar, blue";
  EXPECT_EQ(row[300] & 0xFFFFFFU, 0xFFFFFFU) << "picture";
}

TEST_F(SceneRendererTest, TheBackdropDarkensAsItsObjectRisesAndIsBlackWithoutOne) {
  Draw();
  ExpectRgb(At(0, 0), {0, 0, 0}, "no backdrop");

  GameObject* view = world_->CreateObject("View");
  auto* backdrop = world_->AddComponent<platform::Backdrop>(*view);
  backdrop->surfaceColor = {1, 0, 0, 1};
  backdrop->deepColor = {0, 0, 1, 1};
  backdrop->fullDepth = 1000;
  struct Case {
    float rise;
    Rgb colour;
  };
  const Case cases[] = {
      {0, {255, 0, 0}},    {500, {128, 0, 128}},  // halfway is half of each colour (rounded)
      {1000, {0, 0, 255}}, {5000, {0, 0, 255}},   // no darker past the full depth
      {-300, {255, 0, 0}},                        // below its rest it stays at the surface colour
  };
  for (const Case& c : cases) {
    view->SetLocalPosition({0, c.rise, 0});
    Draw();
    const std::string where = "risen " + std::to_string(c.rise);
    ExpectRgb(At(0, 0), c.colour, where.c_str());
  }
  view->SetActive(false);
  Draw();
  ExpectRgb(At(0, 0), {0, 0, 0}, "a hidden backdrop");
}

TEST(SceneRendererPieces, ScrolledTextureSplitsWhereItWraps) {
  Image image;
  image.textureOffset = {0.25F, 0};
  std::vector<platform::SceneRenderer::Piece> pieces;
  platform::SceneRenderer::ImagePieces(image, {100, 100}, {0.5F, 0.5F}, pieces);
  ASSERT_EQ(pieces.size(), 2U);
  // The left three quarters show u 0.25..1, the last quarter wraps round to u 0..0.25.
  EXPECT_FLOAT_EQ(pieces[0].x0, -50);
  EXPECT_FLOAT_EQ(pieces[0].x1, 25);
  EXPECT_FLOAT_EQ(pieces[0].u0, 0.25F);
  EXPECT_FLOAT_EQ(pieces[0].u1, 1);
  EXPECT_FLOAT_EQ(pieces[1].x0, 25);
  EXPECT_FLOAT_EQ(pieces[1].x1, 50);
  EXPECT_FLOAT_EQ(pieces[1].u0, 0);
  EXPECT_FLOAT_EQ(pieces[1].u1, 0.25F);

  // Whole turns of the offset change nothing; an empty fill draws nothing.
  image.textureOffset = {3, -2};
  platform::SceneRenderer::ImagePieces(image, {100, 100}, {0.5F, 0.5F}, pieces);
  EXPECT_EQ(pieces.size(), 1U);
  image.fillMethod = platform::FillMethod::Horizontal;
  image.fillAmount = 0;
  platform::SceneRenderer::ImagePieces(image, {100, 100}, {0.5F, 0.5F}, pieces);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
