#include "platform/tween/punch_wave_memo.h"

#include <bit>

namespace platform {

uint16_t PunchWaveMemo::Profile(float duration, Ease ease, int vibrato, float elasticity) {
  const auto durationBits = std::bit_cast<uint32_t>(duration);
  const auto elasticityBits = std::bit_cast<uint32_t>(elasticity);
  for (size_t i = 0; i < profiles_.size(); ++i) {
    const Profiled& p = profiles_[i];
    if (p.durationBits == durationBits && p.ease == ease && p.vibrato == vibrato &&
        p.elasticityBits == elasticityBits) {
      return static_cast<uint16_t>(i);
    }
  }
  if (profiles_.size() >= kMaxProfiles) {
    return kNoProfile;
  }
  profiles_.push_back({durationBits, ease, vibrato, elasticityBits, {}});
  return static_cast<uint16_t>(profiles_.size() - 1);
}

float PunchWaveMemo::WaveNotRemembered(uint16_t profile, uint32_t frame, float eased, int vibrato, float elasticity) {
  if (profile >= profiles_.size()) {
    return PunchWave(eased, vibrato, elasticity);
  }
  Profiled& p = profiles_[profile];
  const auto easedBits = std::bit_cast<uint32_t>(eased);
  const float wave = PunchWave(eased, vibrato, elasticity);
  // The first punch of a profile fills it in frame order. One that goes another way (a yo-yo's
  // return, an ease changed midway) finds entries that do not match and computes its own.
  if (frame == p.frames.size() && frame < kMaxFrames) {
    p.frames.push_back({easedBits, wave});
  }
  return wave;
}

}  // namespace platform
