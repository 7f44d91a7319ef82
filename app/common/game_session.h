#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/core/settings.h"
#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_pump.h"
#include "platform/analytics/attribution_events.h"
#include "platform/analytics/conversion_tracker.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/bridge/deep_link_host.h"
#include "platform/bridge/host_bridge.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/scene_file/scene_loader.h"
#include "platform/services/app_identity.h"
#include "platform/services/asset_folder.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/services/sprite_library.h"
#include "platform/services/url_opener.h"
#include "platform/store/key_value_store.h"
#include "platform/web/scripted_web_client.h"
#include "platform/web/web_client.h"

namespace app {

enum class ClockMode {
  Manual,  // starts at `clockStart` and moves only with frames and explicit jumps (the driver)
  System,  // the machine's local time (the window)
};

enum class WebBackend {
  Scripted,  // answers as `web reply` says (the driver, a scenario in the window)
  Network,   // real requests over the network (play in the window)
};

// What a front end chooses before the game starts. Empty paths take the defaults.
struct SessionOptions {
  std::string storePath;     // default: $XDG_DATA_HOME/hookcaster/profile.db, else ~/.local/share/...
  std::string assetsDir;     // default: "assets/" above the current folder, else above the binary
  std::string settingsPath;  // default: config/settings.json beside the asset folder
  std::string eventLogPath;  // default: named after the store, profile.db beside profile.events.jsonl
  // Overrides the settings' variant-check address, to point it at a local server.
  std::string variantUrl;
  // No files at all: the store and the event log live in memory and die with the session (the
  // simulator runs thousands of throw-away profiles). The paths above are ignored then.
  bool inMemory = false;
  uint64_t seed = 1;
  WebBackend web = WebBackend::Scripted;
  ClockMode clockMode = ClockMode::Manual;
  platform::LocalTime clockStart;
  // The driver reads the log back with `log`; the window prints it instead.
  bool collectLog = true;
  bool printLog = false;
};

// Everything a front end needs to run the game: the store, settings, assets, clock, random numbers,
// the component registry and the world with its services. One session outlives many launches: a
// quit ends the world, a later launch starts a fresh one on the same store, clock and random stream.
class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Finds the assets, reads the settings and opens the store. On failure the front end stops with
  // `error` (exit code 2); nothing else is usable then.
  bool Start(std::string& error);

  // Loads the main scene into a fresh world and runs creation, enable and start; no frame yet.
  bool Launch(std::string& error);
  // One frame: the manual clock moves 1/60 s, then the world runs. A quit the game asks for during
  // the frame ends the world afterwards.
  void RunFrame();
  // The application quits: quit hooks, a store checkpoint, and the world is gone.
  void Quit();
  bool Relaunch(std::string& error);

  [[nodiscard]] bool running() const { return world_ != nullptr; }
  [[nodiscard]] platform::World* world() const { return world_.get(); }
  [[nodiscard]] platform::KeyValueStore* store() const { return store_.get(); }
  [[nodiscard]] platform::Log& log() { return log_; }
  [[nodiscard]] platform::SpriteLibrary* sprites() { return sprites_.get(); }
  [[nodiscard]] const platform::Clock& clock() const;
  // Null unless the clock is manual.
  [[nodiscard]] platform::ManualClock* manualClock() const { return manualClock_.get(); }
  [[nodiscard]] const platform::TypeRegistry& registry() const { return registry_; }
  [[nodiscard]] platform::SceneLoader* loader() const { return loader_.get(); }
  [[nodiscard]] const SessionOptions& options() const { return options_; }
  [[nodiscard]] const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
  [[nodiscard]] const game::GameSettings& settings() const { return settings_; }
  [[nodiscard]] int exitCode() const { return exitCode_; }
  // Whether writes are still waiting for the disk (after a quit: they are lost with the program).
  [[nodiscard]] bool SavingFails() const { return store_ != nullptr && store_->SavingFails(); }

  // The simulated ad network, the analytics event log and the sound requests: they outlive every
  // launch, as the phone's SDKs outlive the scene.
  [[nodiscard]] platform::AdMediation& ads() { return *ads_; }
  [[nodiscard]] platform::AttributionEvents& events() { return *events_; }
  [[nodiscard]] platform::RecordingAudioOutput& sounds() { return sounds_; }
  // The web client; the scripted one is null when the real network is in use.
  [[nodiscard]] platform::WebClient& web() { return *web_; }
  [[nodiscard]] platform::ScriptedWebClient* scriptedWeb() { return scriptedWeb_; }
  // The host's deep-link class: a front end reports the link that opened the game here.
  [[nodiscard]] platform::DeepLinkHost& deepLinks() { return deepLinks_; }
  // Where sound really goes (the window's mixer); the recording still sees every request.
  void SetAudioOutput(platform::AudioOutput* output) { sounds_.SetForward(output); }
  // The web addresses the game asked to open (the driver's `opened`).
  [[nodiscard]] platform::RecordingUrlOpener& urls() { return urls_; }
  // Where opened addresses really go (the window's browser); null only records them.
  void SetUrlOpener(platform::UrlOpener* opener) { urls_.SetForward(opener); }

  // The log lines collected since the last call.
  std::vector<std::string> TakeLogLines();

  static std::string DefaultStorePath();
  // The event log that belongs to the profile at `storePath`: its name with ".events.jsonl" for
  // its extension, beside it, so two profiles in one folder never share their events.
  static std::string EventLogPathFor(const std::string& storePath);
  // "assets/" from the current folder upwards, then from the binary's folder upwards; empty if none.
  static std::filesystem::path FindAssets();

  static constexpr const char* kMainScene = "scenes/main.json";
  // Frames between two tries of writes that did not reach the disk.
  static constexpr uint64_t kRetrySaveFrames = 60;

 private:
  // Every component type the scene files may name.
  static void RegisterTypes(platform::TypeRegistry& registry);
  // Every engine service the components reach through the world. New services are wired here.
  void InstallServices(platform::World& world);

  SessionOptions options_;
  platform::Log log_;
  std::vector<std::string> logLines_;
  platform::TypeRegistry registry_;
  std::filesystem::path assetsRoot_;
  std::unique_ptr<platform::AssetFolder> assets_;
  std::unique_ptr<platform::SpriteLibrary> sprites_;
  std::unique_ptr<platform::SceneLoader> loader_;
  game::GameSettings settings_;
  std::unique_ptr<platform::KeyValueStore> store_;
  std::unique_ptr<platform::ManualClock> manualClock_;
  platform::SystemClock systemClock_;
  platform::Random random_;
  std::unique_ptr<platform::AdMediation> ads_;
  std::unique_ptr<platform::AdPump> adPump_;
  std::unique_ptr<platform::AttributionEvents> events_;
  std::unique_ptr<platform::ConversionTracker> conversions_;
  platform::RecordingAudioOutput sounds_;
  std::unique_ptr<platform::WebClient> web_;
  platform::ScriptedWebClient* scriptedWeb_ = nullptr;
  std::unique_ptr<platform::WebPump> webPump_;
  platform::HostBridge bridge_{log_};
  platform::DeepLinkHost deepLinks_{bridge_};
  platform::HostBridgePump bridgePump_{bridge_};
  platform::RecordingUrlOpener urls_;
  platform::AppIdentity identity_;
  std::unique_ptr<platform::World> world_;
  int exitCode_ = 0;
};

}  // namespace app
