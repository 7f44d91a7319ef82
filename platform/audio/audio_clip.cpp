/*
 * Reads a clip from a scene value: null gives the empty clip, a string its path, and anything else
 * fails with `out` untouched.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/json_limits.h"

namespace platform {

bool FieldTraits<AudioClip>::FromValue(const Value& v, AudioClip& out, FieldContext& ctx) {
  if (v.is_null()) {
    out = AudioClip{};
    return true;
  }
  if (!v.is_string()) {
    ctx.error = "an audio clip is a resource path string, got " + ShortQuote(v.dump());
    return false;
  }
  out = AudioClip{v.get<std::string>()};
  return true;
}

}  // namespace platform
