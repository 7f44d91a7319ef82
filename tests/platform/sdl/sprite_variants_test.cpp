// The ready-drawn sprite copies' memory, on a software renderer that paints into memory.
#include "platform/sdl/sprite_variants.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/sdl/texture_cache.h"

namespace {

TEST(SpriteVariants, OverTheBudgetTheCopiesDrawnLongestAgoGoFirst) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("hc_variants_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(picture, nullptr, 0xFF808080U);
  ASSERT_EQ(IMG_SavePNG(picture, (dir / "grey.png").string().c_str()), 0);
  SDL_FreeSurface(picture);
  {
    platform::Log log;
    platform::TextureCache textures(renderer, dir, log);
    const platform::SpriteTexture* sprite = textures.Get("grey");
    ASSERT_NE(sprite, nullptr);
    // Room for three tinted copies of the 40 x 40 sprite.
    platform::SpriteVariants copies(renderer, size_t{3} * 40 * 40 * 4);
    const auto tint = [&](uint8_t shade) { return copies.Tinted(*sprite, shade, shade, shade); };

    ASSERT_NE(tint(1), nullptr);
    ASSERT_NE(tint(2), nullptr);
    copies.EndFrame();
    ASSERT_NE(tint(3), nullptr);
    ASSERT_NE(tint(1), nullptr);
    copies.EndFrame();
    ASSERT_NE(tint(4), nullptr);
    ASSERT_NE(tint(5), nullptr);
    copies.EndFrame();
    // Tint 2, drawn longest ago, went first, then one of 1 and 3; the two drawn last are still there.
    EXPECT_EQ(copies.size(), 3U);
    EXPECT_LE(copies.bytes(), size_t{3} * 40 * 40 * 4);
    const uint64_t made = copies.made();
    ASSERT_NE(tint(4), nullptr);
    ASSERT_NE(tint(5), nullptr);
    EXPECT_EQ(copies.made(), made);
    ASSERT_NE(tint(2), nullptr);
    EXPECT_EQ(copies.made(), made + 1) << "a freed copy is made again";
    copies.EndFrame();

    // A frame that draws more than the budget holds keeps all it drew.
    for (uint8_t shade = 10; shade < 15; ++shade) {
      ASSERT_NE(tint(shade), nullptr);
    }
    copies.EndFrame();
    EXPECT_EQ(copies.size(), 5U);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::filesystem::remove_all(dir);
}

}  // namespace
