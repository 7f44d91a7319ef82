#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tween/tween_curves.h"

namespace platform {

// PunchWave, remembered. Every punch with the same length, curve and settings goes through the very
// same eased values frame by frame (each starts at zero and adds the same frame step), so the wave
// at a given frame of such a punch is worked out once and read back for all the later ones: a catch
// on the hook shakes for ten seconds, and a full hook shakes a dozen of them at a time.
//
// Exact by construction: an entry is used only when the eased value it was made from is bit for bit
// the one asked about, under the same vibrato and elasticity; anything else is computed as
// PunchWave does. The profile only says where to look.
class PunchWaveMemo {
 public:
  static constexpr uint16_t kNoProfile = UINT16_MAX;

  // Where punches of these settings keep their waves; kNoProfile once the memo holds as many
  // profiles as it keeps (those punches compute every frame).
  [[nodiscard]] uint16_t Profile(float duration, Ease ease, int vibrato, float elasticity);
  // PunchWave(eased, vibrato, elasticity); `frame` counts the punch's earlier steps. The vibrato and
  // elasticity must be the ones the profile was made with.
  // Inline up to the remembered entry, which nearly every frame of every punch finds.
  [[nodiscard]] float Wave(uint16_t profile, uint32_t frame, float eased, int vibrato, float elasticity) {
    if (profile < profiles_.size()) {
      const std::vector<Entry>& frames = profiles_[profile].frames;
      if (frame < frames.size() && frames[frame].easedBits == std::bit_cast<uint32_t>(eased)) {
        return frames[frame].wave;
      }
    }
    return WaveNotRemembered(profile, frame, eased, vibrato, elasticity);
  }

 private:
  // Enough for every distinct punch a game makes.
  static constexpr size_t kMaxProfiles = 16;
  // A punch longer than this many frames computes the rest each time (a minute at 60 frames a second).
  static constexpr size_t kMaxFrames = 3600;

  struct Entry {
    uint32_t easedBits;
    float wave;
  };
  struct Profiled {
    uint32_t durationBits;
    Ease ease;
    int vibrato;
    uint32_t elasticityBits;
    std::vector<Entry> frames;  // entry k: the wave at the punch's (k+1)-th step
  };

  // Wave, where no entry answers: computed, and remembered when it is the profile's next frame.
  float WaveNotRemembered(uint16_t profile, uint32_t frame, float eased, int vibrato, float elasticity);

  std::vector<Profiled> profiles_;
};

}  // namespace platform
