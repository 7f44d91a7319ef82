/*
 * Lists a sprite folder's pictures in natural order and records them as held until they are
 * released. LoadAll resolves the folder through the asset folder, sorts the bare names and only
 * then builds the sprite paths, the same strings that Release looks up in the held set. Holding is
 * not counted: a folder loaded twice is given back by one release.
 */
#include "platform/services/sprite_library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/asset_folder.h"

namespace platform {
namespace {

constexpr std::string_view kPictureExtension = ".png";

bool IsDigit(char c) {
  // isdigit is undefined for negative values, which a plain char may have.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Names in the order a person numbering files expects: digit runs by value, the rest by character.
bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ei = i;
      size_t ej = j;
      while (ei < a.size() && IsDigit(a[ei])) {
        ++ei;
      }
      while (ej < b.size() && IsDigit(b[ej])) {
        ++ej;
      }
      std::string_view na = a.substr(i, ei - i);
      std::string_view nb = b.substr(j, ej - j);
      // Leading zeros go, so a longer run is a larger number: "2" sorts before "010" with one
      // digit against two. A run of zeros alone finds npos, which min turns into the whole length,
      // leaving it empty.
      na.remove_prefix(std::min(na.find_first_not_of('0'), na.size()));
      nb.remove_prefix(std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) {
        return na.size() < nb.size();
      }
      if (na != nb) {
        return na < nb;
      }
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) {
      return a[i] < b[j];
    }
    ++i;
    ++j;
  }
  // One name has run out; the one with less left comes first, so "fish" precedes "fish2".
  return a.size() - i < b.size() - j;
}

}  // namespace

std::vector<std::string> SpriteLibrary::LoadAll(std::string_view folder) {
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') {
    prefix.pop_back();
  }
  const std::filesystem::path dir = assets_.Resolve("sprites/" + prefix);
  std::vector<std::string> names;
  std::error_code ec;
  if (!dir.empty()) {
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and ends in the report below.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (entry.is_regular_file(ec) && entry.path().extension() == kPictureExtension) {
        names.push_back(entry.path().stem().string());
      }
    }
  }
  if (names.empty()) {
    log_.EngineError("sprites: no pictures in the resource folder '" + prefix + "'");
    return {};
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  std::vector<std::string> sprites;
  sprites.reserve(names.size());
  for (const std::string& name : names) {
    sprites.push_back(prefix + "/" + name);
    held_.insert(sprites.back());
  }
  return sprites;
}

void SpriteLibrary::Release(const std::vector<std::string>& sprites) {
  for (const std::string& sprite : sprites) {
    // Erased before the listener is called, so a sprite repeated in the list or never held is not
    // announced.
    if (held_.erase(sprite) != 0 && onRelease_) {
      onRelease_(sprite);
    }
  }
}

}  // namespace platform
