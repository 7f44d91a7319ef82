#include "app/window/window_app.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/common/game_session.h"
#include "app/headless/scenario_driver.h"
#include "platform/ads/ad_mediation.h"
#include "platform/audio/audio_output.h"
#include "platform/scene/world.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/ui/pointer_input.h"

namespace app {
namespace {

double MillisecondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether presenting waits for a 60 Hz screen, which then paces the game by itself. On a faster
// screen the game would run fast, since every frame is a fixed 1/60 s of game time.
bool SixtyHertzScreen() {
  SDL_DisplayMode mode;
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 && (mode.refresh_rate == 60 || mode.refresh_rate == 59);
}

// The main screen's loop, quiet enough to keep the game's own sounds in front.
constexpr const char* kMusicClip = "sounds/music";
constexpr float kMusicVolume = 0.45F;

// The bench's worst case: the longest line and every hook, so the sea is as full as it gets.
constexpr const char* kBenchPreset = R"(store set linedistance int 510
store set hooknumber int 51
store set tili int 50
launch
frames 30
press Canvas/Main/gofish
)";

}  // namespace

WindowApp::ScratchFolder::~ScratchFolder() {
  if (!path_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
}

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {}

WindowApp::~WindowApp() {
  if (session_ != nullptr) {
    session_->Quit();
  }
}

bool WindowApp::SavingFails() const {
  return session_ != nullptr && session_->SavingFails();
}

bool WindowApp::Open(std::string& error) {
  SessionOptions so;
  so.storePath = options_.storePath;
  if (so.storePath.empty() && options_.benchFrames > 0) {
    // The bench rewrites the profile; it never touches the player's own, and leaves nothing behind.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hookcaster-bench-" + std::to_string(::getpid()));
    benchFolder_.Adopt(folder);
    so.storePath = (folder / "profile.db").string();
  }
  so.assetsDir = options_.assetsDir;
  so.settingsPath = options_.settingsPath;
  so.variantUrl = options_.variantUrl;
  // A scenario scripts the network with `web reply`, unless it was pointed at a server of its own.
  so.web = !options_.scriptPath.empty() && options_.variantUrl.empty() ? WebBackend::Scripted : WebBackend::Network;
  so.seed = options_.seed;
  so.clockMode = ClockMode::System;
  const bool recording = !options_.recordPath.empty();
  if (recording) {
    // A replay must see the same times: the game's clock starts at this whole second and moves one
    // frame at a time, like the driver's.
    so.clockMode = ClockMode::Manual;
    so.clockStart = {platform::SystemClock().Now().seconds, 0};
  }
  // The driver's `log` command reads collected lines; interactive play only prints them. Printing
  // goes to standard error: the engine's lines always, the game's while its switch is on.
  so.collectLog = !options_.scriptPath.empty();
  so.printLog = true;
  session_ = std::make_unique<GameSession>(so);
  if (!session_->Start(error)) {
    return false;
  }
  if (recording) {
    if (!recorder_.Open(options_.recordPath, error)) {
      return false;
    }
    recorder_.Begin(options_.seed, so.clockStart, *session_->store());
  }

  platform::DisplayOptions display;
  display.width = options_.width;
  display.height = options_.height;
  display.software = options_.software;
  // Screenshots and the bench run flat out; play waits for the screen where it can.
  display.vsync = options_.screenshotPath.empty() && options_.benchFrames == 0 && !options_.fast;
  display_ = std::make_unique<platform::SdlDisplay>(session_->log());
  std::string displayError;
  if (!display_->Open(display, displayError)) {
    error = displayError;
    return false;
  }
  const std::filesystem::path assets = session_->assetsRoot();
  fonts_ = std::make_unique<platform::FontLibrary>(session_->log());
  textures_ = std::make_unique<platform::TextureCache>(display_->renderer(), assets / "sprites", session_->log());
  texts_ = std::make_unique<platform::TextCache>(display_->renderer(), *fonts_);
  scene_ = std::make_unique<platform::SceneRenderer>(display_->renderer(), *textures_, *texts_);
  audio_ = std::make_unique<platform::SdlAudioOutput>(assets, session_->log());
  // The session's recording still sees every clip (the script's `sounds`); the mixer plays them.
  session_->SetAudioOutput(audio_.get());
  if (session_->settings().muteMusic) {
    session_->log().EngineInfo("music muted by the settings file");
  } else {
    audio_->PlayMusic(kMusicClip, kMusicVolume);
  }
  if (options_.deeplink) {
    // The host keeps the link until the game asks for it at start-up.
    session_->deepLinks().Open(*options_.deeplink);
  }
  return true;
}

void WindowApp::WireWorld() {
  platform::World* world = session_->world();
  if (world == nullptr) {
    return;
  }
  // Pointer positions come in pixels of a canvas-sized screen, whatever the window's size.
  world->SetScreenSize(platform::World::kCanvasWidth, platform::World::kCanvasHeight);
  auto* ads = world->Service<platform::AdMediation>();
  if (ads != nullptr && ads != ads_) {
    ads_ = ads;
    ConfigureAds(*ads);
    if (!scripted_) {
      recorder_.AdsAvailability(options_.ads.fillRate > 0, options_.ads.fillRate > 0);
    }
  }
}

void WindowApp::ConfigureAds(platform::AdMediation& ads) const {
  // A scenario steers the network itself; play in the window fills every request unless told.
  if (scripted_ && !options_.ads.given) {
    return;
  }
  ads.SetRewardedAvailable(options_.ads.fillRate > 0);
  ads.SetInterstitialFillRate(options_.ads.fillRate);
}

bool WindowApp::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) {
          closed_ = true;
        }
        break;
      case SDL_WINDOWEVENT:
        // A recorded session is replayed by the driver, which knows no pause: the game plays on.
        if (platform::World* world = session_->world(); world != nullptr && !recorder_.open()) {
          if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            world->Pause(true);
          } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
            world->Pause(false);
          }
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        HandleMouse(event);
        break;
      default:
        break;
    }
  }
  return !closed_;
}

void WindowApp::HandleMouse(const SDL_Event& event) {
  platform::World* world = session_->world();
  if (scripted_ || world == nullptr) {
    return;
  }
  const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  const platform::Vec2 drawable = display_->EventToDrawable(x, y);
  const platform::Vec2 screen = display_->CurrentLetterbox().WindowToScreen(drawable.x, drawable.y);
  const bool advert = ads_ != nullptr && platform::AdOverlay::Showing(*ads_);
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    if (advert) {
      overlay_.HandlePress(*ads_, world->ScreenToCanvas(screen.x, screen.y));
      if (!platform::AdOverlay::Showing(*ads_)) {
        recorder_.AdClosed();
      }
      return;
    }
    world->Require<platform::PointerInput>().QueuePointer(true, screen.x, screen.y);
    recorder_.Pointer(true, screen.x, screen.y);
    mouseHeld_ = true;
  } else if (event.type == SDL_MOUSEMOTION && mouseHeld_) {
    world->Require<platform::PointerInput>().QueuePointer(true, screen.x, screen.y);
    recorder_.Pointer(true, screen.x, screen.y);
  } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
    world->Require<platform::PointerInput>().QueuePointer(true, screen.x, screen.y);
    recorder_.Pointer(true, screen.x, screen.y);
    ReleaseGamePointer();
  }
}

void WindowApp::ReleaseGamePointer() {
  // The release is queued after the next frame has taken the last position: a release carries the
  // position the world last sampled, so queued in the same frame it would land where the press began.
  mouseHeld_ = false;
  releasePending_ = true;
}

bool WindowApp::GameFrame() {
  const Uint64 start = SDL_GetPerformanceCounter();
  if (!PumpEvents()) {
    return false;
  }
  WireWorld();
  if (mouseHeld_ && ads_ != nullptr && platform::AdOverlay::Showing(*ads_)) {
    // An advert came up under the finger: the game sees the finger lift.
    ReleaseGamePointer();
  }
  CatchUpClock();
  session_->RunFrame();
  recorder_.Frame();
  if (platform::World* world = session_->world(); world != nullptr && releasePending_) {
    world->Require<platform::PointerInput>().QueuePointerUp();
    recorder_.PointerUp();
    releasePending_ = false;
  }
  if (ads_ != nullptr && session_->running()) {
    const bool advert = platform::AdOverlay::Showing(*ads_);
    overlay_.Update(*ads_);
    if (advert && !platform::AdOverlay::Showing(*ads_)) {
      recorder_.AdFinished();
    }
  }
  const Uint64 drawStart = SDL_GetPerformanceCounter();
  DrawScene();
  const Uint64 presentStart = SDL_GetPerformanceCounter();
  display_->Present();
  if (measuring_) {
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    frameTimes_.Add(MillisecondsSince(start));
    gameTimes_.Add(static_cast<double>(drawStart - start) * tick);
    drawTimes_.Add(static_cast<double>(presentStart - drawStart) * tick);
    presentTimes_.Add(MillisecondsSince(presentStart));
  }
  Pace();
  return true;
}

bool WindowApp::Redraw() {
  if (!PumpEvents()) {
    return false;
  }
  WireWorld();
  DrawScene();
  display_->Present();
  Pace();
  return true;
}

bool WindowApp::Screenshot(const std::string& path, std::string& error) {
  WireWorld();
  DrawScene();
  // Read before presenting: after a present the back buffer's content is undefined.
  const bool ok = display_->SaveScreenshot(path, error);
  display_->Present();
  return ok;
}

void WindowApp::DrawScene() {
  const platform::Letterbox box = display_->CurrentLetterbox();
  if (platform::World* world = session_->world()) {
    scene_->Draw(*world, box);
  } else {
    // Before the first launch, or after the game quit in a script: an empty, black window.
    SDL_SetRenderDrawColor(display_->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(display_->renderer());
  }
  if (const platform::KeyValueStore* store = session_->store(); store != nullptr && store->SavingFails()) {
    saveNotice_.Draw(display_->renderer(), *texts_, box);
  }
  if (ads_ != nullptr && session_->running()) {
    overlay_.Draw(display_->renderer(), *textures_, *texts_, *ads_, box);
  }
}

void WindowApp::CatchUpClock() {
  platform::ManualClock* clock = session_->manualClock();
  if (!recorder_.open() || clock == nullptr) {
    return;
  }
  constexpr int64_t kLeeway = 2;  // seconds the game may lag before its clock jumps
  const int64_t behind = platform::SystemClock().Now().seconds - clock->Now().seconds;
  if (behind >= kLeeway) {
    clock->AdvanceSeconds(static_cast<double>(behind));
    recorder_.ClockAdvance(behind);
  }
}

void WindowApp::Pace() {
  if (!paced_) {
    return;
  }
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 period = frequency / 60;
  Uint64 now = SDL_GetPerformanceCounter();
  if (nextTick_ == 0 || now > nextTick_ + period) {
    // First frame, or far behind (a stall, a dragged window): start counting again from now.
    nextTick_ = now + period;
    return;
  }
  if (!display_->vsync() || !SixtyHertzScreen()) {
    while (now < nextTick_) {
      const Uint64 left = (nextTick_ - now) * 1000 / frequency;
      SDL_Delay(left > 1 ? static_cast<Uint32>(left - 1) : 0);
      now = SDL_GetPerformanceCounter();
    }
  }
  nextTick_ += period;
}

int WindowApp::FinishWithScreenshot() {
  std::string error;
  if (options_.scriptPath.empty() && !options_.demo && !session_->Launch(error)) {
    std::fprintf(stderr, "hookcaster: %s\n", error.c_str());
    return 2;
  }
  for (uint64_t i = 0; i < options_.frames && session_->running(); ++i) {
    if (!GameFrame()) {
      return 1;
    }
  }
  if (!Screenshot(options_.screenshotPath, error)) {
    std::fprintf(stderr, "hookcaster: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int WindowApp::RunInteractive() {
  std::string error;
  if (!session_->running()) {
    recorder_.Launch();
    if (!session_->Launch(error)) {
      std::fprintf(stderr, "hookcaster: %s\n", error.c_str());
      return 2;
    }
  }
  while (session_->running()) {
    if (!GameFrame()) {
      break;
    }
  }
  const int code = session_->exitCode();
  recorder_.End(session_->running());
  session_->Quit();
  return code;
}

int WindowApp::RunBench() {
  paced_ = false;
  ScenarioDriver driver(*session_);
  WindowScript script(*session_, driver, *this);
  std::string error;
  if (!script.Run(kBenchPreset, "bench", error)) {
    std::fprintf(stderr, "hookcaster: %s\n", error.c_str());
    return 1;
  }
  frameTimes_.Reserve(options_.benchFrames);
  gameTimes_.Reserve(options_.benchFrames);
  drawTimes_.Reserve(options_.benchFrames);
  presentTimes_.Reserve(options_.benchFrames);
  measuring_ = true;
  int drawn = 0;
  int culled = 0;
  for (uint64_t i = 0; i < options_.benchFrames && session_->running(); ++i) {
    if (!GameFrame()) {
      break;
    }
    drawn = std::max(drawn, scene_->stats().drawn);
    culled = std::max(culled, scene_->stats().culled);
  }
  measuring_ = false;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(display_->renderer(), &w, &h);
  std::printf(
      "bench: %zu frames of the deepest dive, renderer %s%s, %dx%d\n"
      "frame: median %.2f ms, p99 %.2f ms, max %.2f ms\n"
      "  game frame: median %.3f ms, p99 %.3f ms\n"
      "  draw: median %.2f ms, p99 %.2f ms\n"
      "  present: median %.2f ms, p99 %.2f ms\n"
      "  most graphics drawn in a frame %d, culled %d\n"
      "  ready-drawn sprite copies made %llu, kept %zu (%.1f MB)\n",
      frameTimes_.count(), display_->rendererName().c_str(), display_->software() ? " (software)" : "", w, h,
      frameTimes_.Median(), frameTimes_.Percentile(99), frameTimes_.Max(), gameTimes_.Median(),
      gameTimes_.Percentile(99), drawTimes_.Median(), drawTimes_.Percentile(99), presentTimes_.Median(),
      presentTimes_.Percentile(99), drawn, culled, static_cast<unsigned long long>(scene_->variants().made()),
      scene_->variants().size(), static_cast<double>(scene_->variants().bytes()) / (1 << 20));
  std::fflush(stdout);
  session_->Quit();
  return 0;
}

int WindowApp::Run() {
  std::string error;
  if (!Open(error)) {
    std::fprintf(stderr, "hookcaster: %s\n", error.c_str());
    return 2;
  }
  if (!options_.screenshotPath.empty() || options_.fast) {
    paced_ = false;
  }
  if (options_.benchFrames > 0) {
    return RunBench();
  }
  if (!options_.scriptPath.empty() || options_.demo) {
    scripted_ = true;
    ScenarioDriver driver(*session_);
    WindowScript script(*session_, driver, *this);
    const bool ok = options_.demo ? script.Run(WindowScript::BuiltInDive(), "built-in dive", error)
                                  : script.RunFile(options_.scriptPath, error);
    if (!ok) {
      std::fprintf(stderr, "hookcaster: %s\n", error.c_str());
      return 1;
    }
    scripted_ = false;
    if (ads_ != nullptr) {
      ConfigureAds(*ads_);
    }
  }
  if (!options_.screenshotPath.empty()) {
    return FinishWithScreenshot();
  }
  const bool played = !options_.scriptPath.empty() || options_.demo;
  if (closed_ || (played && !options_.stay)) {
    // Like the driver, a script ends the run; its store keeps what the script did.
    const int code = session_->exitCode();
    session_->Quit();
    return code;
  }
  // Only a person at the window gets the browser; a script, a screenshot or the bench only records
  // what the game asked to open.
  urlOpener_ = std::make_unique<platform::SdlUrlOpener>(session_->log());
  session_->SetUrlOpener(urlOpener_.get());
  return RunInteractive();
}

}  // namespace app
