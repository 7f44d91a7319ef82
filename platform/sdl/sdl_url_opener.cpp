/*
 * Passes an address to SDL and logs any failure.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace platform {

bool SdlUrlOpener::Open(std::string_view url) {
  // A view may lack the terminating null SDL needs.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    log_.EngineError("cannot open " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
