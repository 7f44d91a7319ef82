// hookcaster-headless: the scenario driver. Reads commands from a script or standard input and
// answers each with one line of JSON.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/common/game_session.h"
#include "app/headless/scenario_driver.h"
#include "app/headless/script_tokens.h"

namespace {

// Where the clock starts when the scenario does not say: a fixed moment, so that a run is repeatable
// and never straddles midnight by accident.
constexpr const char* kDefaultClock = "2026-01-01T12:00:00";

void Print(const app::ScenarioDriver::Answer& answer) {
  const std::string line = app::ScenarioDriver::Format(answer);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Runs every line; with a script the first failure ends the run with exit code 1.
int RunCommands(app::ScenarioDriver& driver, std::istream& in, const std::string& scriptName) {
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    bool answered = false;
    const app::ScenarioDriver::Answer answer = driver.RunLine(line, answered);
    if (!answered) {
      continue;
    }
    Print(answer);
    if (!scriptName.empty() && !app::ScenarioDriver::IsOk(answer)) {
      const std::string error = answer.value("error", std::string("failed"));
      std::fprintf(stderr, "%s:%d: %s\n", scriptName.c_str(), lineNumber, error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

// Bad options are answered by the parser; what else throws (out of memory) should end the program.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  CLI::App cli{"Hookcaster scenario driver: one command per line in, one JSON answer per line out"};
  app::SessionOptions options;
  std::string clockText = kDefaultClock;
  std::string script;
  cli.add_option("--store", options.storePath, "profile store file (created when missing)");
  cli.add_option("--assets", options.assetsDir, "asset folder (default: assets/ found upwards)");
  cli.add_option("--settings", options.settingsPath, "settings file (default: config/settings.json beside the assets)");
  auto* seedOption =
      cli.add_option("--seed", options.seed, "random seed (default: the script's \"# seed N\" line, else 1)")
          ->capture_default_str();
  cli.add_option("--clock", clockText, "local date-time the clock starts at, YYYY-MM-DDTHH:MM:SS")
      ->capture_default_str();
  cli.add_option("--script", script, "scenario file (default: standard input)");
  CLI11_PARSE(cli, argc, argv);

  if (!platform::ParseIsoLocal(clockText, options.clockStart)) {
    std::fprintf(stderr, "hookcaster-headless: --clock takes YYYY-MM-DDTHH:MM:SS, got '%s'\n", clockText.c_str());
    return 2;
  }
  options.clockMode = app::ClockMode::Manual;
  options.collectLog = true;

  std::ifstream scriptFile;
  if (!script.empty()) {
    scriptFile.open(script);
    if (!scriptFile) {
      std::fprintf(stderr, "hookcaster-headless: cannot read the script %s\n", script.c_str());
      return 2;
    }
    // A recorded session names its seed in its opening comments, so it replays as it was played.
    if (seedOption->count() == 0) {
      if (const auto seed = app::ScriptSeed(scriptFile)) {
        options.seed = *seed;
      }
    }
  }

  app::GameSession session(options);
  std::string error;
  if (!session.Start(error)) {
    std::fprintf(stderr, "hookcaster-headless: %s\n", error.c_str());
    return 2;
  }
  app::ScenarioDriver driver(session);
  int result = script.empty() ? RunCommands(driver, std::cin, "") : RunCommands(driver, scriptFile, script);
  session.Quit();
  if (session.SavingFails()) {
    // The engine line said so when it began; the exit code must not claim that all went well.
    std::fprintf(stderr, "hookcaster-headless: progress could not be saved to the profile\n");
    result = result != 0 ? result : 1;
  }
  return result;
}
