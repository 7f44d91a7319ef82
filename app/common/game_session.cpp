/*
 * Builds the long-lived parts of the game once and lends them by raw pointer to a world that lives
 * from a launch to the next quit. Start fills the assets, settings, store and SDK objects in
 * dependency order, and Launch refuses to run before that. RunFrame drives the world and turns a
 * quit request into Quit, which flushes the store before the world goes. Store, clock and random
 * stream stay with the session, so a later launch carries on from them.
 */
#include "app/common/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "game/ads/analytics_events.h"
#include "game/core/game_types.h"
#include "platform/physics2d/physics2d.h"
#include "platform/platform_types.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"

namespace app {

namespace {
// The package this build is. A desktop build is installed by no store.
constexpr const char* kApplicationId = "com.tidereel.hookcaster";
}  // namespace

// Seeds from `options_`, not the parameter, which has been moved from by then; `options_` is
// declared before `random_`, so it is ready.
GameSession::GameSession(SessionOptions options) : options_(std::move(options)), random_(options_.seed) {
  log_.AddSink([this](platform::LogOrigin origin, platform::LogLevel level, std::string_view line) {
    // Engine lines carry a prefix so a scenario can tell a fault below the game from the game's own.
    const char* prefix = origin == platform::LogOrigin::Engine ? "engine: " : "";
    if (options_.collectLog) {
      logLines_.emplace_back(std::string(prefix).append(line));
    }
    if (options_.printLog) {
      std::fprintf(stderr, "%s%s%.*s\n", level == platform::LogLevel::Error ? "error: " : "", prefix,
                   static_cast<int>(line.size()), line.data());
    }
  });
  if (options_.clockMode == ClockMode::Manual) {
    manualClock_ = std::make_unique<platform::ManualClock>(options_.clockStart);
  }
  RegisterTypes(registry_);
  identity_.identifier = kApplicationId;
}

GameSession::~GameSession() {
  // The world's components point at the services below; it goes first.
  world_.reset();
  // `events_` is set just before Start installs it, so a session that failed earlier leaves the
  // shared pointer alone.
  if (events_ != nullptr) {
    platform::AttributionEvents::Install(nullptr);
  }
}

void GameSession::RegisterTypes(platform::TypeRegistry& registry) {
  platform::RegisterEngineTypes(registry);
  game::RegisterGameTypes(registry);
}

void GameSession::InstallServices(platform::World& world) {
  world.SetService<platform::KeyValueStore>(store_.get());
  // The cast gives both branches one type; the two clock classes convert only to their common
  // base.
  platform::Clock* clock = manualClock_ != nullptr ? static_cast<platform::Clock*>(manualClock_.get()) : &systemClock_;
  world.SetService<platform::Clock>(clock);
  world.SetService<platform::Random>(&random_);
  world.SetService<platform::AssetFolder>(assets_.get());
  world.SetService<platform::SpriteLibrary>(sprites_.get());
  world.SetService<game::GameSettings>(&settings_);
  world.SetService<platform::AudioOutput>(&sounds_);
  world.SetService<platform::UrlOpener>(&urls_);
  world.SetService<platform::AppIdentity>(&identity_);
  world.SetService<platform::AdMediation>(ads_.get());
  world.SetService<platform::AttributionEvents>(events_.get());
  world.SetService<platform::ConversionTracker>(conversions_.get());
  world.SetTemplateSource(loader_.get());
  // SDK callbacks reach the game early in the frame, like the phone's main-thread messages.
  world.AddSystem(platform::SystemPhase::Triggers, adPump_.get());
  world.CreateSystem<platform::PointerInput>();
  world.CreateSystem<platform::Physics2D>();
  world.CreateSystem<platform::TweenSystem>();
}

std::string GameSession::DefaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  // An empty variable counts as unset. With HOME missing too, the result is
  // ./.local/share/hookcaster/profile.db.
  if (xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return (base / "hookcaster" / "profile.db").string();
}

std::string GameSession::EventLogPathFor(const std::string& storePath) {
  std::filesystem::path path(storePath);
  // Only the last extension is swapped: save.v2.db gives save.v2.events.jsonl, and a name without
  // one simply gains it.
  return path.replace_extension(".events.jsonl").string();
}

std::filesystem::path GameSession::FindAssets() {
  std::error_code ec;
  // current_path takes an error code so that a deleted working folder yields an empty path instead
  // of a throw.
  std::filesystem::path found = platform::AssetFolder::FindUpwards(std::filesystem::current_path(ec));
  if (found.empty()) {
    // Linux keeps a link to the running program here; if it cannot be read, `found` stays empty
    // and Start reports it.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      found = platform::AssetFolder::FindUpwards(exe.parent_path());
    }
  }
  return found;
}

bool GameSession::Start(std::string& error) {
  if (!options_.assetsDir.empty()) {
    assetsRoot_ = options_.assetsDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsRoot_, ec)) {
      error = "no asset folder at " + assetsRoot_.string();
      return false;
    }
  } else {
    assetsRoot_ = FindAssets();
    if (assetsRoot_.empty()) {
      error = "no assets/ folder above the current folder or the program; give one with --assets";
      return false;
    }
  }
  assets_ = std::make_unique<platform::AssetFolder>(assetsRoot_);
  loader_ = std::make_unique<platform::SceneLoader>(*assets_, registry_, log_);
  sprites_ = std::make_unique<platform::SpriteLibrary>(*assets_, log_);

  // Settings hold keys and tokens: the error says which file and setting, never a value.
  const std::string settingsPath = !options_.settingsPath.empty()
                                       ? options_.settingsPath
                                       : (assetsRoot_.parent_path() / "config" / "settings.json").string();
  // The default path hangs on `assetsRoot_`, so the assets come first: /game/assets leads to
  // /game/config/settings.json. Failing here leaves `store_` null, which makes Launch refuse.
  if (!game::LoadSettings(settingsPath, settings_, error)) {
    return false;
  }

  if (options_.inMemory) {
    // Given paths are dropped, so options() shows none and the event log below is built with an
    // empty path.
    options_.storePath.clear();
    options_.eventLogPath.clear();
    store_ = std::make_unique<platform::MemoryStore>(log_);
  } else {
    // The store path must be settled first, since the event log takes its name from it. Both
    // results are written back, so options() tells the paths really in use.
    if (options_.storePath.empty()) {
      options_.storePath = DefaultStorePath();
    }
    if (options_.eventLogPath.empty()) {
      options_.eventLogPath = EventLogPathFor(options_.storePath);
    }
    store_ = platform::OpenSqliteStore(options_.storePath, log_);
  }
  if (store_ == nullptr) {
    error = "cannot open the store at " + options_.storePath;
    return false;
  }
  ads_ = std::make_unique<platform::AdMediation>(log_, random_);
  adPump_ = std::make_unique<platform::AdPump>(*ads_);
  events_ = std::make_unique<platform::AttributionEvents>(options_.eventLogPath, clock(), log_);
  events_->SetKindNames(game::EventKindsByToken(settings_));
  platform::AttributionEvents::Install(events_.get());
  conversions_ = std::make_unique<platform::ConversionTracker>(log_);
  return true;
}

const platform::Clock& GameSession::clock() const {
  if (manualClock_ != nullptr) {
    return *manualClock_;
  }
  return systemClock_;
}

bool GameSession::Launch(std::string& error) {
  if (store_ == nullptr || loader_ == nullptr) {
    error = "the session has not started";
    return false;
  }
  if (world_ != nullptr) {
    error = "the game is already running";
    return false;
  }
  // A new start of the application: its log starts switched on, whatever the last run did to it.
  log_.SetEnabled(true);
  events_->BeginLaunch();
  exitCode_ = 0;
  // The world stays local until its scene has loaded: a failed load destroys it, running() stays
  // false and Launch can be tried again.
  auto world = std::make_unique<platform::World>(registry_, log_);
  InstallServices(*world);
  if (!loader_->LoadScene(*world, kMainScene, error)) {
    return false;
  }
  world_ = std::move(world);
  world_->RunStartPhase();
  return true;
}

void GameSession::RunFrame() {
  if (world_ == nullptr) {
    return;
  }
  if (manualClock_ != nullptr) {
    manualClock_->AdvanceSeconds(platform::World::kFrameSeconds);
  }
  world_->RunFrame();
  // Acted on only after the world's frame has returned, so that this quit does not destroy the
  // world from inside it. The exit code is read first because Quit deletes the world.
  if (world_->quitRequested()) {
    exitCode_ = world_->exitCode();
    Quit();
  }
}

void GameSession::Quit() {
  if (world_ == nullptr) {
    return;
  }
  // Quit hooks run first so that what they write to the store is in the flush; the world goes
  // last.
  world_->Quit();
  store_->Flush();
  world_.reset();
}

bool GameSession::Relaunch(std::string& error) {
  Quit();
  return Launch(error);
}

std::vector<std::string> GameSession::TakeLogLines() {
  std::vector<std::string> lines;
  lines.swap(logLines_);
  return lines;
}

}  // namespace app
