#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetFolder;
class Log;

// Sprites taken by resource folder: every picture of sprites/<folder>/ at once, and given back
// together. A front end that keeps pictures in memory listens for the release and drops them.
class SpriteLibrary {
 public:
  using ReleaseListener = std::function<void(const std::string& sprite)>;

  SpriteLibrary(const AssetFolder& assets, Log& log) : assets_(assets), log_(log) {}

  // The sprite paths of every picture directly in sprites/<folder>/ ("scratcher/3/0"), in the
  // loader's order: by name, with runs of digits compared by value, so "2" comes before "10".
  // Empty, with an engine line naming the folder, when there is none or it holds no picture.
  std::vector<std::string> LoadAll(std::string_view folder);
  // Gives the sprites back; the listener hears each one that was held.
  void Release(const std::vector<std::string>& sprites);
  void SetReleaseListener(ReleaseListener listener) { onRelease_ = std::move(listener); }
  // The sprites loaded and not released yet.
  [[nodiscard]] size_t heldCount() const { return held_.size(); }

 private:
  const AssetFolder& assets_;
  Log& log_;
  std::set<std::string, std::less<>> held_;
  ReleaseListener onRelease_;
};

}  // namespace platform
