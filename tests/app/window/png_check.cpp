// Checks the window's screenshots: each has the window's size and shows a real picture (many
// colours, not a blank or single-colour frame), and no two are the same picture.
//
//   png_check WIDTH HEIGHT FILE...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t kMinColours = 200;
// At 1080 x 1920 this is 41472 of 2073600 pixels; a pair that differs in fewer counts as the same
// picture.
constexpr double kMinChangedShare = 0.02;

struct Picture {
  std::string file;
  // Owned by the list in main, which frees each surface after the comparisons.
  SDL_Surface* pixels = nullptr;
};

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  // The pitch is a row's length in bytes and may include padding, so the row is found before the
  // cast to 32-bit pixels. The mask drops alpha, so two pixels that differ only in alpha count as
  // equal.
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0x00ffffffU;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: png_check WIDTH HEIGHT FILE...\n");
    // 2 means wrong usage, which a caller can tell from 1, a failed check.
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  int failures = 0;
  std::vector<Picture> pictures;
  for (int i = 3; i < argc; ++i) {
    SDL_Surface* loaded = IMG_Load(argv[i]);
    if (loaded == nullptr) {
      std::fprintf(stderr, "%s: not a readable picture: %s\n", argv[i], IMG_GetError());
      ++failures;
      continue;
    }
    // PixelAt reads four bytes a pixel, so whatever format the file had is converted first. The
    // result is a separate surface, and the loaded one can go.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (s->w != width || s->h != height) {
      std::fprintf(stderr, "%s: %dx%d, expected the window's %dx%d\n", argv[i], s->w, s->h, width, height);
      // A picture of the wrong size is still kept, so one run reports its other failures too.
      ++failures;
    }
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        colours.insert(PixelAt(s, x, y));
      }
    }
    if (colours.size() < kMinColours) {
      std::fprintf(stderr, "%s: only %zu colours; looks blank\n", argv[i], colours.size());
      ++failures;
    }
    std::printf("%s: %dx%d, %zu colours\n", argv[i], s->w, s->h, colours.size());
    pictures.push_back({argv[i], s});
  }
  for (size_t a = 0; a < pictures.size(); ++a) {
    // Starting at a + 1 compares each pair once and no picture with itself: three files give three
    // comparisons.
    for (size_t b = a + 1; b < pictures.size(); ++b) {
      const SDL_Surface* p = pictures[a].pixels;
      const SDL_Surface* q = pictures[b].pixels;
      // The loops below use one size for both pictures, so unequal sizes cannot be compared pixel
      // by pixel.
      if (p->w != q->w || p->h != q->h) {
        continue;
      }
      size_t changed = 0;
      for (int y = 0; y < p->h; ++y) {
        for (int x = 0; x < p->w; ++x) {
          changed += PixelAt(p, x, y) != PixelAt(q, x, y) ? 1 : 0;
        }
      }
      const double share = static_cast<double>(changed) / (static_cast<double>(p->w) * p->h);
      std::printf("%s vs %s: %.1f%% of the pixels differ\n", pictures[a].file.c_str(), pictures[b].file.c_str(),
                  share * 100);
      if (share < kMinChangedShare) {
        std::fprintf(stderr, "%s and %s show the same picture\n", pictures[a].file.c_str(), pictures[b].file.c_str());
        ++failures;
      }
    }
  }
  for (Picture& p : pictures) {
    SDL_FreeSurface(p.pixels);
  }
  return failures == 0 ? 0 : 1;
}
