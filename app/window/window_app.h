#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/window/frame_stats.h"
#include "app/window/session_recorder.h"
#include "app/window/window_options.h"
#include "app/window/window_script.h"
#include "platform/sdl/ad_overlay.h"

union SDL_Event;

namespace platform {
class AdMediation;
class FontLibrary;
class SceneRenderer;
class SdlAudioOutput;
class SdlDisplay;
class SdlUrlOpener;
class TextCache;
class TextureCache;
class World;
}  // namespace platform

namespace app {

class GameSession;

// The game in a desktop window: one game frame per displayed frame at 60 a second, the mouse as the
// finger, the scene drawn after every frame, sound through the mixer, the simulated adverts over the
// game. Also plays scenarios, takes screenshots and measures frame times.
class WindowApp final : public ScriptStage {
 public:
  explicit WindowApp(WindowOptions options);
  ~WindowApp() override;
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Runs until the window closes or the game quits; the process exit code.
  int Run();

  bool GameFrame() override;
  bool Redraw() override;
  bool Screenshot(const std::string& path, std::string& error) override;

 private:
  bool Open(std::string& error);
  // Once per frame: the world of the current launch gets the window's screen, sound and adverts.
  void WireWorld();
  void ConfigureAds(platform::AdMediation& ads) const;
  // Handles the window's events; false once it has been closed.
  bool PumpEvents();
  void HandleMouse(const SDL_Event& event);
  void ReleaseGamePointer();
  void DrawScene();
  void Pace();
  // Recording: the game clock is the recorded one; when the machine's clock has run ahead of it (a
  // stall, a sleep), it jumps, and the recording says so.
  void CatchUpClock();

  int RunInteractive();
  int RunBench();
  int FinishWithScreenshot();

  // A folder of the window's own, removed with everything in it when the window goes.
  class ScratchFolder {
   public:
    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    void Adopt(std::filesystem::path path) { path_ = std::move(path); }

   private:
    std::filesystem::path path_;
  };

  WindowOptions options_;
  // The bench's profile folder. Declared first so that it goes last, after the session has closed
  // the store inside it.
  ScratchFolder benchFolder_;
  // Declared before the session so that the world, which plays and opens through them, goes first.
  std::unique_ptr<platform::SdlAudioOutput> audio_;
  std::unique_ptr<platform::SdlUrlOpener> urlOpener_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<platform::SdlDisplay> display_;
  std::unique_ptr<platform::FontLibrary> fonts_;
  std::unique_ptr<platform::TextureCache> textures_;
  std::unique_ptr<platform::TextCache> texts_;
  std::unique_ptr<platform::SceneRenderer> scene_;
  platform::AdOverlay overlay_;
  SessionRecorder recorder_;
  platform::AdMediation* ads_ = nullptr;  // the ad network of the running world, once seen

  bool scripted_ = false;  // a script is playing: the mouse does not reach the game
  bool paced_ = true;      // hold 60 frames a second (off for screenshots and the bench)
  bool mouseHeld_ = false;
  bool releasePending_ = false;
  bool closed_ = false;
  unsigned long long nextTick_ = 0;

  // Frame-time split for the bench.
  FrameStats frameTimes_;
  FrameStats gameTimes_;
  FrameStats drawTimes_;
  FrameStats presentTimes_;
  bool measuring_ = false;
};

}  // namespace app
