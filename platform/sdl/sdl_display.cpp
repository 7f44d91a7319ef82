#include "platform/sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"

namespace platform {
namespace {

// The name of the OpenGL driver behind an OpenGL renderer when that driver rasterises on the CPU
// (Mesa's llvmpipe or softpipe, a software rasteriser); empty for hardware and other renderers.
std::string SoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::string_view(info.name).substr(0, 6) != "opengl") {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) {
    return {};
  }
  std::string driver(reinterpret_cast<const char*>(name));
  std::string lower = driver;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader"}) {
    if (lower.find(soft) != std::string::npos) {
      return driver;
    }
  }
  return {};
}

// Whether the machine has a GPU an OpenGL driver could use. Linux shows every one as a render node;
// without any, OpenGL can only be drawn on the CPU, and trying it costs more memory than the whole
// game, even when given up at once. Elsewhere the renderer itself is asked.
bool GraphicsDevicePresent() {
#ifdef __linux__
  std::error_code ec;
  return std::ranges::any_of(std::filesystem::directory_iterator("/dev/dri", ec), [](const auto& entry) {
    return entry.path().filename().string().rfind("renderD", 0) == 0;
  });
#else
  return true;
#endif
}

}  // namespace

SdlDisplay::~SdlDisplay() {
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  if (videoStarted_) {
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool SdlDisplay::Open(const DisplayOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    log_.EngineError(std::string("PNG support is missing; sprites draw as rectangles: ") + IMG_GetError());
  }
  std::string reason;  // why the window draws in software, when it does
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (window_ == nullptr) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  if (!options.software && !GraphicsDevicePresent()) {
    reason = "no graphics device (no render node under /dev/dri)";
  } else if (!options.software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) {
      rflags |= SDL_RENDERER_PRESENTVSYNC;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (renderer_ == nullptr) {
      reason = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    } else if (const std::string gl = SoftwareOpenGl(renderer_); !gl.empty()) {
      // An OpenGL driver that rasterises on the CPU spends several cores and twice the memory on
      // what the software renderer draws with one.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      reason = "OpenGL is drawn on the CPU here (" + gl + ")";
    }
  }
  if (renderer_ == nullptr) {
    if (reason.empty()) {
      reason = "asked for";
    }
    // The software renderer draws into the window's own framebuffer; without this SDL may route that
    // framebuffer through an OpenGL texture, which on a machine without a GPU costs more than the
    // drawing itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    error = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name != nullptr ? info.name : "";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  log_.EngineInfo(software_ ? "renderer: software, " + reason : "renderer: " + rendererName_ + ", accelerated");
  // Scaled sprites look smoother with linear filtering where the renderer offers it.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return true;
}

Letterbox SdlDisplay::CurrentLetterbox() const {
  int w = 0;
  int h = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    SDL_GetWindowSize(window_, &w, &h);
  }
  return Letterbox::Fit(w, h);
}

Vec2 SdlDisplay::EventToDrawable(int x, int y) const {
  int ww = 0;
  int wh = 0;
  int dw = 0;
  int dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || ww <= 0 || wh <= 0) {
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  return {static_cast<float>(x) * static_cast<float>(dw) / static_cast<float>(ww),
          static_cast<float>(y) * static_cast<float>(dh) / static_cast<float>(wh)};
}

bool SdlDisplay::SaveScreenshot(const std::string& path, std::string& error) const {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Read without alpha: the window has no meaningful alpha, and a PNG of it must be opaque.
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (shot == nullptr) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  if (!ok) {
    error = std::string("reading the picture failed: ") + SDL_GetError();
  } else if (IMG_SavePNG(shot, path.c_str()) != 0) {
    error = "saving " + path + " failed: " + IMG_GetError();
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

void SdlDisplay::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
