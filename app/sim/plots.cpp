#include "app/sim/plots.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace sim {

namespace {
constexpr const char* kDebianPython = "/usr/bin/python3";
}

std::filesystem::path FindPlotScript(const std::filesystem::path& assetsRoot) {
  std::error_code ec;
  const std::filesystem::path beside = assetsRoot.parent_path() / "app" / "sim" / "plot_sim.py";
  if (std::filesystem::is_regular_file(beside, ec)) {
    return beside;
  }
  return HC_SIM_PLOT_SCRIPT;
}

bool DrawPlots(const std::filesystem::path& script, const std::string& dir, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec)) {
    error = "no plotting script at " + script.string();
    return false;
  }
  // Debian's matplotlib belongs to Debian's python, which a python3 earlier on the PATH may not
  // see. The folder goes to the script as an argument, never through a shell.
  std::string python = std::filesystem::exists(kDebianPython, ec) ? kDebianPython : "python3";
  std::string scriptText = script.string();
  std::string folder = dir;
  std::vector<char*> argv = {python.data(), scriptText.data(), folder.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    error = "cannot run python3 for the plots";
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the plotting script failed (python3 with matplotlib is needed: scripts/install-deps.sh)";
    return false;
  }
  return true;
}

}  // namespace sim
