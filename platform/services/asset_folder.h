#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One file read from the asset folder off the game thread.
class AssetLoad {
 public:
  AssetLoad() = default;
  AssetLoad(const AssetLoad&) = delete;
  AssetLoad& operator=(const AssetLoad&) = delete;
  // A load dropped mid-read waits for its worker, which writes into this object.
  ~AssetLoad() {
    if (pending_.valid()) {
      pending_.wait();
    }
  }

  // Whether the read has finished; once true, ok() and text() are final. The read runs on a worker
  // from the request on; the first call joins it, so a routine that asks at the end of the frame
  // always sees its file then. The game's files are small, and a frame never waits long, but every
  // run of a scenario sees the same frame.
  [[nodiscard]] bool done();
  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  friend class AssetFolder;
  std::future<void> pending_;
  bool done_ = false;
  bool ok_ = false;
  std::string text_;
  std::string error_;
};

// The read-only folder that ships with the game: scenes, templates, sprites, sounds, cost files.
// Paths are relative to it ("/linecost.txt" and "linecost.txt" name the same file); a path that
// tries to leave the folder is refused.
class AssetFolder {
 public:
  explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  // The file's full path, or empty when `relative` leaves the folder.
  [[nodiscard]] std::filesystem::path Resolve(std::string_view relative) const;
  // Reads a whole file now; false with `error` set when it cannot.
  bool ReadText(std::string_view relative, std::string& out, std::string* error = nullptr) const;
  // Starts reading a file on a worker thread.
  [[nodiscard]] std::shared_ptr<AssetLoad> LoadAsync(std::string_view relative) const;

  // Looks for an "assets" folder in `start` and its parents.
  static std::filesystem::path FindUpwards(const std::filesystem::path& start);

 private:
  std::filesystem::path root_;
};

}  // namespace platform
