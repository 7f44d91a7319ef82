/*
 * Finds a regular and a bold font file and hands out fonts opened from them by pixel size. The
 * constructor starts SDL_ttf and picks the files, asking fc-match first and then trying fixed
 * paths. Get opens a font on first request and keeps it, so the returned pointers belong to the
 * library and are valid only until its destructor, which closes them before TTF_Quit.
 */
#include "platform/sdl/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as no file instead of
  // throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string FirstExisting(const std::string& matched, const char* fallback) {
  if (IsFile(matched)) {
    return matched;
  }
  return IsFile(fallback) ? std::string(fallback) : std::string();
}

}  // namespace

FontLibrary::FontLibrary(Log& log) : log_(log) {
  // SDL_ttf counts its initialisations, so every library pairs its own Init with its own Quit.
  if (TTF_Init() != 0) {
    log_.EngineError(std::string("text rendering is off: ") + TTF_GetError());
    return;
  }
  ttfReady_ = true;
  regularFile_ = FirstExisting(MatchFontFile("DejaVu Sans"), kFallbackRegular);
  boldFile_ = FirstExisting(MatchFontFile("DejaVu Sans:bold"), kFallbackBold);
  if (boldFile_.empty() && !regularFile_.empty()) {
    boldFile_ = regularFile_;
    // Tells Get to have SDL_ttf thicken the regular face.
    synthesiseBold_ = true;
  }
  if (regularFile_.empty() && !boldFile_.empty()) {
    // After both substitutions the two names are either both set or both empty.
    regularFile_ = boldFile_;
  }
  if (!available()) {
    log_.EngineError("no font found (fc-match and " + std::string(kFallbackRegular) + "); texts are not drawn");
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) {
      TTF_CloseFont(font);
    }
  }
  if (ttfReady_) {
    TTF_Quit();
  }
}

std::string FontLibrary::MatchFontFile(const std::string& pattern) {
  // The pattern is ours, never the player's; quoting it keeps the space in "DejaVu Sans".
  const std::string command = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return {};
  }
  std::string out;
  char buffer[512];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    out.append(buffer, n);
  }
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
    out.pop_back();
  }
  // Empty when fc-match is missing or prints nothing, which sends FirstExisting on to its
  // fallback.
  return out;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  if (!ttfReady_ || !available()) {
    return nullptr;
  }
  // Clamped before the key is made, so sizes 600 and 512 share one font.
  pixelSize = std::clamp(pixelSize, 4, 512);
  const auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) {
    return it->second;
  }
  const std::string& file = bold ? boldFile_ : regularFile_;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (font == nullptr) {
    log_.EngineError("font " + file + " did not open: " + TTF_GetError());
  } else if (bold && synthesiseBold_) {
    TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // A failed open is stored as null too, so each size and weight is tried and logged once.
  fonts_[key] = font;
  return font;
}

}  // namespace platform
