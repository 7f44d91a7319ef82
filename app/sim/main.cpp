// hookcaster-sim: simulated players on the real game, many at once, with their figures.
//
//   hookcaster-sim --players 1000 --days 30 --policy casual --seed 7 --out runs/casual/
//   hookcaster-sim --summarize runs/shard-0 runs/shard-1 --out runs/all

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/game_session.h"
#include "app/sim/plots.h"
#include "app/sim/policy.h"
#include "app/sim/run.h"
#include "app/sim/summary.h"

namespace {

// Reads K and N on either side of the slash. stoi reports how many characters it used, and that
// count must cover the whole part: for "1x/4" it is 1 while the slash is at 2, so the text is
// refused. The outputs may already be changed when this returns false.
bool ParseShard(const std::string& text, int& shard, int& shards) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) {
    return false;
  }
  try {
    size_t used = 0;
    shard = std::stoi(text.substr(0, slash), &used);
    if (used != slash) {
      return false;
    }
    shards = std::stoi(text.substr(slash + 1), &used);
    // For "1/4" the part after the slash is 3 - 1 - 1 = 1 character long.
    if (used != text.size() - slash - 1) {
      return false;
    }
  } catch (const std::exception&) {
    // stoi throws when a part has no number or does not fit an int, so "/4" and "1/" end here.
    return false;
  }
  // K counts from zero: with N = 4 it runs from 0 to 3, and "4/4" is refused.
  return shards > 0 && shard >= 0 && shard < shards;
}

// The summary and the plots of the rows in `dir`.
int Finish(const std::string& dir, const std::vector<sim::DayRow>& days, const std::vector<sim::PlayerRow>& players,
           const std::filesystem::path& assetsRoot, bool plots) {
  std::string error;
  // Without a summary the run counts as failed, and the plots are not tried.
  if (!sim::WriteSummary(dir, sim::Summarize(days, players), error)) {
    std::fprintf(stderr, "hookcaster-sim: %s\n", error.c_str());
    return 2;
  }
  // Plots are optional. A failure is reported, but the exit code stays 0 because the summary is
  // already written.
  if (plots && !sim::DrawPlots(sim::FindPlotScript(assetsRoot), dir, error)) {
    std::fprintf(stderr, "hookcaster-sim: plots skipped: %s\n", error.c_str());
  }
  // A failed WriteSummary has returned above, so `error` is non-empty here only when DrawPlots
  // failed, and it can decide the ending of this message.
  std::fprintf(stderr, "hookcaster-sim: wrote %s/days.csv, players.csv, summary.txt%s\n", dir.c_str(),
               plots && error.empty() ? " and the plots" : "");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Hookcaster economy simulator: simulated players on the real game"};
  sim::RunOptions options;
  std::string policyName = "casual";
  // Every index modulo 1 is 0, so the default shard is the whole run.
  std::string shardText = "0/1";
  std::vector<std::string> summarize;
  bool noPlots = false;
  bool quiet = false;
  cli.add_option("--players", options.players, "players in the whole run")
      ->capture_default_str()
      ->check(CLI::Range(1, 100'000'000));
  cli.add_option("--days", options.days, "days each player plays")->capture_default_str()->check(CLI::Range(1, 3650));
  cli.add_option("--policy", policyName, "a name in config/players/ or a policy file")->capture_default_str();
  cli.add_option("--seed", options.seed, "seed of the run; each player's numbers come from it and the player's index")
      ->capture_default_str();
  cli.add_option("--out", options.outDir, "output folder (created when missing)");
  cli.add_option("--workers", options.workers, "worker processes (default: one per core)")->check(CLI::Range(0, 4096));
  cli.add_option("--shard", shardText, "K/N: play only the players whose index is K modulo N")->capture_default_str();
  // Takes one or more folders after a single --summarize.
  cli.add_option("--summarize", summarize, "build the summary and plots from these run folders instead of running")
      ->expected(1, -1);
  cli.add_option("--assets", options.assetsDir, "asset folder (default: assets/ found upwards)");
  cli.add_option("--settings", options.settingsPath, "settings file (default: config/settings.json beside the assets)");
  cli.add_flag("--no-plots", noPlots, "write the CSV files and the summary only");
  cli.add_flag("--quiet", quiet, "no progress bar");
  // The macro returns from main on a bad option and also after --help, so nothing below runs in
  // those cases.
  CLI11_PARSE(cli, argc, argv);

  const std::filesystem::path assetsRoot =
      options.assetsDir.empty() ? app::GameSession::FindAssets() : std::filesystem::path(options.assetsDir);
  if (assetsRoot.empty()) {
    std::fprintf(stderr, "hookcaster-sim: no assets/ folder above the current folder or the program; give --assets\n");
    return 2;
  }
  // Stored back so that RunPlayers gets the folder that was found, even when --assets was not
  // given.
  options.assetsDir = assetsRoot.string();

  // Summarizing plays nothing: the policy, shard and player options have no effect on this path.
  if (!summarize.empty()) {
    // Without --out the results go into the first folder listed.
    const std::string out = options.outDir.empty() ? summarize.front() : options.outDir;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::vector<sim::DayRow> days;
    std::vector<sim::PlayerRow> players;
    std::string error;
    // The rows are all in memory before anything is written. They are written out when several
    // folders are merged or the output goes elsewhere; a single folder summarized in place keeps
    // its CSV files as they are.
    if (!sim::GatherRows(summarize, days, players, error) ||
        (summarize.size() > 1 || out != summarize.front() ? !sim::WriteRows(out, days, players, error) : false)) {
      std::fprintf(stderr, "hookcaster-sim: %s\n", error.c_str());
      return 2;
    }
    return Finish(out, days, players, assetsRoot, !noPlots);
  }

  // --out cannot be a required option of the parser, because --summarize works without it.
  if (options.outDir.empty()) {
    std::fprintf(stderr, "hookcaster-sim: --out FOLDER is needed\n");
    return 2;
  }
  if (!ParseShard(shardText, options.shard, options.shards)) {
    std::fprintf(stderr, "hookcaster-sim: --shard takes K/N with 0 <= K < N, got '%s'\n", shardText.c_str());
    return 2;
  }
  sim::Policy policy;
  std::string error;
  // The config folder is looked for beside the assets folder: assets in /x/assets give /x/config.
  const std::string policyPath = sim::PolicyPath(policyName, (assetsRoot.parent_path() / "config").string());
  if (!sim::LoadPolicy(policyPath, policy, error)) {
    std::fprintf(stderr, "hookcaster-sim: %s\n", error.c_str());
    return 2;
  }
  options.progress = !quiet;
  sim::RunResult result;
  const bool ran = sim::RunPlayers(policy, options, result, error);
  // Printed before `ran` is checked, so a failed run still shows how far it got. The rate falls
  // back to 0 when no time was measured, which avoids dividing by zero.
  std::fprintf(stderr, "hookcaster-sim: %d of %d players, %llu dives in %.1f s (%.0f dives/s)%s\n", result.playersDone,
               result.playersAsked, static_cast<unsigned long long>(result.dives), result.seconds,
               result.seconds > 0 ? static_cast<double>(result.dives) / result.seconds : 0.0,
               result.interrupted ? ", stopped by the user" : "");
  if (!ran) {
    std::fprintf(stderr, "hookcaster-sim: %s\n", error.c_str());
    return 2;
  }
  std::vector<sim::DayRow> days;
  std::vector<sim::PlayerRow> players;
  // The summary is built from rows read back from the output folder, the same way --summarize gets
  // them, not from `result`.
  if (!sim::GatherRows({options.outDir}, days, players, error)) {
    std::fprintf(stderr, "hookcaster-sim: %s\n", error.c_str());
    return 2;
  }
  const int finished = Finish(options.outDir, days, players, assetsRoot, !noPlots);
  // An interrupted run still gets its summary and plots, but exits with 130 so that a calling
  // script can tell it from a finished one.
  return result.interrupted ? 130 : finished;
}
