#pragma once

#include "platform/sdl/letterbox.h"

struct SDL_Renderer;

namespace platform {

class TextCache;

// A small notice at the top of the window while the profile cannot be written (the disk is full,
// the file is locked or refuses writes): the game goes on from memory, and the player should know
// that quitting now would lose what happened since. It never takes the pointer.
class SaveNotice {
 public:
  static constexpr const char* kText = "Progress is not being saved";

  void Draw(SDL_Renderer* renderer, TextCache& texts, const Letterbox& box) const;

 private:
  char label_ = 0;  // its address names the notice's text in the text cache
};

}  // namespace platform
