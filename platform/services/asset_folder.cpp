/*
 * Turns asset paths into full paths under one root and reads whole files, at once or on a worker.
 * LoadAsync runs ReadText on the worker, so both refuse the same paths in Resolve. The worker
 * writes straight into the AssetLoad, which done() joins before its result is read.
 */
#include "platform/services/asset_folder.h"

#include <fstream>
#include <sstream>

namespace platform {

bool AssetLoad::done() {
  // get() empties the future, so later calls answer from done_ alone.
  if (!done_ && pending_.valid()) {
    pending_.get();
    done_ = true;
  }
  return done_;
}

std::filesystem::path AssetFolder::Resolve(std::string_view relative) const {
  while (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) {
    relative.remove_prefix(1);
  }
  // Normalised before the test, so "a/../../b" becomes "../b" and is refused.
  const std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
  if (rel.empty() || rel.is_absolute() || *rel.begin() == "..") {
    return {};
  }
  return root_ / rel;
}

bool AssetFolder::ReadText(std::string_view relative, std::string& out, std::string* error) const {
  const std::filesystem::path full = Resolve(relative);
  if (full.empty()) {
    if (error != nullptr) {
      *error = "'" + std::string(relative) + "' is outside the asset folder";
    }
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    if (error != nullptr) {
      *error = "cannot open " + full.string();
    }
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The worker uses this folder's root, so the folder must outlive the load.
std::shared_ptr<AssetLoad> AssetFolder::LoadAsync(std::string_view relative) const {
  auto load = std::make_shared<AssetLoad>();
  const std::string rel(relative);
  AssetLoad* raw = load.get();
  // The future's result is only touched through done(), which joins it first.
  load->pending_ =
      std::async(std::launch::async, [this, rel, raw] { raw->ok_ = ReadText(rel, raw->text_, &raw->error_); });
  return load;
}

std::filesystem::path AssetFolder::FindUpwards(const std::filesystem::path& start) {
  std::error_code ec;
  for (std::filesystem::path p = std::filesystem::absolute(start, ec); !p.empty(); p = p.parent_path()) {
    // Requiring "scenes" inside passes over an unrelated "assets" folder.
    if (std::filesystem::is_directory(p / "assets", ec) && std::filesystem::exists(p / "assets" / "scenes", ec)) {
      return p / "assets";
    }
    // A filesystem root is its own parent; the climb would never end without this.
    if (p == p.parent_path()) {
      break;
    }
  }
  return {};
}

}  // namespace platform
