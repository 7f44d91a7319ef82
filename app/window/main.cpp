// hookcaster: the game in a desktop window.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/window/window_app.h"
#include "app/window/window_options.h"

// Bad options are answered by the parser; what else throws (out of memory) should end the program.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  // Most options are parsed straight into this struct and keep its defaults when absent. The ad
  // fill and the renderer go through local strings because they are translated after parsing.
  app::WindowOptions options;
  std::string ads;
  std::string renderer = "auto";
  CLI::App cli{"Hookcaster: a fishing game, in a window"};
  cli.add_option("--store", options.storePath, "profile file (default: the user's data folder)");
  cli.add_option("--settings", options.settingsPath, "settings file (default: config/settings.json)");
  cli.add_option("--assets", options.assetsDir, "asset folder (default: assets/ found upwards)");
  cli.add_option("--deeplink", options.deeplink, "the link that opened the game");
  cli.add_option("--script", options.scriptPath, "play a scenario in the window, answering on standard output");
  cli.add_option("--record", options.recordPath, "write the session as a scenario that hookcaster-headless replays");
  cli.add_flag("--demo", options.demo, "play the built-in dive");
  cli.add_flag("--fast", options.fast, "run frames as fast as they draw instead of 60 a second");
  cli.add_flag("--stay", options.stay, "go on playing after the script or the built-in dive");
  cli.add_option("--screenshot", options.screenshotPath, "save a PNG after the script and --frames frames, then exit");
  cli.add_option("--frames", options.frames, "frames to run before the screenshot");
  cli.add_option("--seed", options.seed, "seed of the game's random numbers");
  cli.add_option("--bench-frames", options.benchFrames, "play N frames of the deepest dive and print frame times");
  cli.add_option("--ads", ads, "simulated ad fill: always, never, or a rate between 0 and 1");
  cli.add_option("--renderer", renderer, "auto or software")->check(CLI::IsMember({"auto", "software"}));
  cli.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(90, 8192));
  cli.add_option("--height", options.height, "window height in pixels")->check(CLI::Range(160, 8192));
  // The macro returns from main on a parse error and also after --help, so nothing below runs in
  // those cases.
  CLI11_PARSE(cli, argc, argv);

  // An empty string means the option was not given, and options.ads keeps its default, including
  // its `given` flag, which WindowApp consults during scripts.
  if (!ads.empty()) {
    const auto setting = app::ParseAdsSetting(ads);
    if (!setting) {
      std::fprintf(stderr, "hookcaster: --ads takes always, never or a rate between 0 and 1, not '%s'\n", ads.c_str());
      return 2;
    }
    options.ads = *setting;
  }
  // Only the screenshot path of WindowApp counts these frames; elsewhere the number would be
  // silently ignored.
  if (options.screenshotPath.empty() && options.frames > 0) {
    std::fprintf(stderr, "hookcaster: --frames goes with --screenshot\n");
    return 2;
  }
  // WindowApp::Run prefers the built-in dive when both are set, so the script would never be
  // played.
  if (!options.scriptPath.empty() && options.demo) {
    std::fprintf(stderr, "hookcaster: --script and --demo exclude each other\n");
    return 2;
  }
  if (!options.recordPath.empty()) {
    // A recording is of a person's play, and the driver can say only "on" or "off" of the ad fill.
    if (!options.scriptPath.empty() || options.demo || options.benchFrames > 0 || !options.screenshotPath.empty()) {
      std::fprintf(stderr, "hookcaster: --record goes with interactive play only\n");
      return 2;
    }
    // Both ends of the range pass. A rate such as 0.5 would be recorded as plain "on", because
    // WindowApp hands the recorder only whether the rate is above 0.
    if (options.ads.given && options.ads.fillRate > 0 && options.ads.fillRate < 1) {
      std::fprintf(stderr, "hookcaster: --record takes --ads always or never, not a rate\n");
      return 2;
    }
  }
  // The parser has already limited the value to the two names, so anything else here is "auto".
  options.software = renderer == "software";

  int code = 0;
  {
    // The inner block destroys the window, with its renderer, textures and audio, before SDL_Quit
    // shuts down the library they depend on. `code` is declared outside so that it outlives the
    // block.
    app::WindowApp window(options);
    code = window.Run();
  }
  SDL_Quit();
  return code;
}
