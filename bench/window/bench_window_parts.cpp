// The window's costly pieces of a frame, each on its own, drawn by a software renderer into memory
// at the usual 540 x 960 (textures at half the canvas's scale):
//   BM_TurnedCatchCopy   a ready-drawn copy of the longest fish turned to a new angle, as one is
//                        made on most frames while a catch swings into place on the hook;
//   BM_DrawTurnedCatch   a catch of 24 turned fish blended onto the picture;
//   BM_OutlinedCounter   the dive counter set again with its rim, as on every catch;
//   BM_RepeatedPopUp     a catch pop-up made again with a number already shown (shared picture).
// The whole frame, with the window's present, is `cmake --build . --target bench_window`.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/sprite_variants.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace {

// A 540 x 960 picture in memory with its software renderer.
class MemoryWindow {
 public:
  MemoryWindow()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~MemoryWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  MemoryWindow(const MemoryWindow&) = delete;
  MemoryWindow& operator=(const MemoryWindow&) = delete;
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// The longest fish's texture in a memory window, at the size a caught fish is drawn (0.65 of the
// canvas), smoothly scaled as the window draws.
struct LongestFish {
  LongestFish() {
    textures.SetPixelScale(0.5F);
    sprite = textures.Get("fish/fish51");
    if (sprite != nullptr) {
      width = sprite->width * 65 / 100;
      height = sprite->height * 65 / 100;
    }
  }

  // Set before anything of the renderer is made.
  bool linear = SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear") == SDL_TRUE;
  MemoryWindow window;
  platform::Log log;
  platform::TextureCache textures{window.renderer(), std::string(HC_ASSETS_DIR) + "/sprites", log};
  const platform::SpriteTexture* sprite = nullptr;
  int width = 0;
  int height = 0;
};

void BM_TurnedCatchCopy(benchmark::State& state) {
  const LongestFish fish;
  if (fish.sprite == nullptr) {
    state.SkipWithError("no fish sprite in the assets");
    return;
  }
  const int width = fish.width;
  const int height = fish.height;
  // Turned about its head; a small budget keeps memory flat.
  platform::SpriteVariants copies(fish.window.renderer(), size_t{4} << 20);
  int step = 0;
  for (auto _ : state) {
    const float angle = 30.0F + static_cast<float>(step++ % 4000) * platform::SpriteVariants::kAngleStep;
    benchmark::DoNotOptimize(
        copies.Placed(*fish.sprite, width, height, false, angle, {0, static_cast<float>(height) / 2}));
    copies.EndFrame();
  }
  state.counters["copy_kB"] = static_cast<double>(copies.bytes()) / static_cast<double>(copies.size()) / 1024.0;
}
BENCHMARK(BM_TurnedCatchCopy)->Unit(benchmark::kMicrosecond);

void BM_DrawTurnedCatch(benchmark::State& state) {
  const LongestFish fish;
  if (fish.sprite == nullptr) {
    state.SkipWithError("no fish sprite in the assets");
    return;
  }
  const int width = fish.width;
  const int height = fish.height;
  platform::SpriteVariants copies(fish.window.renderer());
  // A fan of 24 fish about the hook, as the deepest dive's catch hangs: drawing them, blended.
  std::vector<const platform::SpriteVariant*> fan;
  for (int k = 0; k < 24; ++k) {
    fan.push_back(copies.Placed(*fish.sprite, width, height, false, -90.0F + static_cast<float>(k) * 7.5F,
                                {0, static_cast<float>(height) / 2}));
  }
  size_t pixels = 0;
  for (const platform::SpriteVariant* copy : fan) {
    pixels += static_cast<size_t>(copy->width) * static_cast<size_t>(copy->height);
  }
  for (auto _ : state) {
    for (const platform::SpriteVariant* copy : fan) {
      const SDL_Rect out{270 + static_cast<int>(copy->offset.x), 600 + static_cast<int>(copy->offset.y), copy->width,
                         copy->height};
      SDL_RenderCopy(fish.window.renderer(), copy->texture, nullptr, &out);
    }
    SDL_RenderFlush(fish.window.renderer());
  }
  state.counters["copied_px"] = static_cast<double>(pixels);
}
BENCHMARK(BM_DrawTurnedCatch)->Unit(benchmark::kMicrosecond);

platform::TextStyle CounterStyle() {
  platform::TextStyle style;
  style.pixelSize = 36;
  style.bold = true;
  style.outlinePixels = 3;
  return style;
}

// The counters' and pop-ups' text set-up in a memory window: the fonts, the text cache, the style.
struct CounterTexts {
  MemoryWindow window;
  platform::Log log;
  platform::FontLibrary fonts{log};
  platform::TextCache texts{window.renderer(), fonts};
  const platform::TextStyle style = CounterStyle();

  // False, with the benchmark skipped, on a machine without a font.
  bool Ready(benchmark::State& state) const {
    if (!fonts.available()) {
      state.SkipWithError("no font on this machine");
      return false;
    }
    return true;
  }
};

void BM_OutlinedCounter(benchmark::State& state) {
  CounterTexts set;
  if (!set.Ready(state)) {
    return;
  }
  platform::TextCache& texts = set.texts;
  const platform::TextStyle& style = set.style;
  const int owner = 0;
  uint64_t version = 0;
  for (auto _ : state) {
    ++version;
    const std::string text = std::to_string(version % 1000) + "/51";
    benchmark::DoNotOptimize(texts.Get(&owner, {}, version, text, style));
    texts.EndFrame();
  }
}
BENCHMARK(BM_OutlinedCounter)->Unit(benchmark::kMicrosecond);

void BM_RepeatedPopUp(benchmark::State& state) {
  CounterTexts set;
  if (!set.Ready(state)) {
    return;
  }
  platform::TextCache& texts = set.texts;
  const platform::TextStyle& style = set.style;
  // Every pop-up a new component showing one of a few catch values.
  static constexpr const char* kValues[] = {"+250", "+1000", "+2250", "+4800"};
  int popUps[64] = {};
  size_t next = 0;
  for (auto _ : state) {
    const int* owner = &popUps[next % 64];
    benchmark::DoNotOptimize(texts.Get(owner, {}, next, kValues[next % 4], style));
    ++next;
    texts.EndFrame();
  }
  state.counters["rasterisations"] = static_cast<double>(texts.rasterisations());
}
BENCHMARK(BM_RepeatedPopUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
