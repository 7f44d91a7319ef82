#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own spelling of the type

namespace platform {

class Log;

// The system font the canvas texts are set in, opened at every pixel size the window asks for.
// The font files are found once, at start-up, through fontconfig; a machine without it falls back to
// the usual DejaVu location. Without any font the texts are simply not drawn.
class FontLibrary {
 public:
  explicit FontLibrary(Log& log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at a pixel height, regular or bold; null when no font file could be opened.
  [[nodiscard]] TTF_Font* Get(int pixelSize, bool bold);
  [[nodiscard]] bool available() const { return !regularFile_.empty() || !boldFile_.empty(); }
  [[nodiscard]] const std::string& regularFile() const { return regularFile_; }
  [[nodiscard]] const std::string& boldFile() const { return boldFile_; }

  // Asks fontconfig which file serves a font pattern; empty when it cannot say.
  static std::string MatchFontFile(const std::string& pattern);

 private:
  Log& log_;
  bool ttfReady_ = false;
  std::string regularFile_;
  std::string boldFile_;
  // With no bold face on the machine, the regular face is emboldened by SDL_ttf.
  bool synthesiseBold_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform
