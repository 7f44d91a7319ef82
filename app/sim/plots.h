#pragma once

#include <filesystem>
#include <string>

namespace sim {

// Draws the run's plots (PNG files beside its CSV files) with the plotting script, run by python3
// with matplotlib. False with `error` when the script or its tools are missing or it failed.
bool DrawPlots(const std::filesystem::path& script, const std::string& dir, std::string& error);

// The plotting script: beside the sources in the repository above the assets, else where the build
// found it.
std::filesystem::path FindPlotScript(const std::filesystem::path& assetsRoot);

}  // namespace sim
