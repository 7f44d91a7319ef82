#pragma once

#include <string>

#include "platform/scene/field_traits.h"

namespace platform {

// A sound by resource path under the asset folder, without extension ("sounds/clip04"). Scene files
// give it as a string; an empty path is no clip.
struct AudioClip {
  std::string path;
  [[nodiscard]] bool empty() const { return path.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

template <>
struct FieldTraits<AudioClip> {
  static Value ToValue(const AudioClip& clip) { return clip.path; }
  static bool FromValue(const Value& v, AudioClip& out, FieldContext& ctx);
};

}  // namespace platform
