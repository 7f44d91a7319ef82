#pragma once

#include <string>

#include "platform/sdl/letterbox.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class Log;

struct DisplayOptions {
  std::string title = "Hookcaster";
  int width = 540;
  int height = 960;
  // Draw on the CPU even when an accelerated renderer exists (tests and the frame-time bench).
  bool software = false;
  // Wait for the screen's refresh on present; the loop paces itself when this is off or unavailable.
  bool vsync = true;
  bool hidden = false;
};

// The desktop window and its renderer. Opens an accelerated renderer when there is one and falls back
// to the software renderer otherwise, so the game also runs under a virtual X server or the dummy
// video driver.
class SdlDisplay {
 public:
  explicit SdlDisplay(Log& log) : log_(log) {}
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // False, with the reason in `error`, when no window or renderer can be made.
  bool Open(const DisplayOptions& options, std::string& error);

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] bool software() const { return software_; }
  [[nodiscard]] bool vsync() const { return vsync_; }
  [[nodiscard]] const std::string& rendererName() const { return rendererName_; }

  // The canvas' place in the window's drawable area as it is now (after resizes).
  [[nodiscard]] Letterbox CurrentLetterbox() const;
  // Window coordinates of a mouse event to the drawable's pixels (they differ on high-density
  // screens).
  [[nodiscard]] Vec2 EventToDrawable(int x, int y) const;

  // Saves what has been drawn since the last present as a PNG. Call it before Present: a present
  // may leave the back buffer undefined.
  bool SaveScreenshot(const std::string& path, std::string& error) const;
  void Present();

 private:
  Log& log_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  bool vsync_ = false;
  bool videoStarted_ = false;
  std::string rendererName_;
};

}  // namespace platform
