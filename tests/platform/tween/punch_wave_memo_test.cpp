#include "platform/tween/punch_wave_memo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace platform {
namespace {

uint32_t Bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

// The eased values a punch of `seconds` goes through, one per frame, as a tween adds them up.
float EasedAt(int frame, float seconds) {
  float elapsed = 0;
  for (int i = 0; i <= frame; ++i) {
    elapsed += 1.0F / 60.0F;
  }
  return EaseValue(Ease::Linear, elapsed / seconds);
}

TEST(PunchWaveMemo, AnswersWhatPunchWaveAnswersBitForBit) {
  PunchWaveMemo memo;
  const uint16_t shake = memo.Profile(10, Ease::Linear, 1, 1);
  const uint16_t spin = memo.Profile(0.5F, Ease::OutQuad, 10, 0.5F);
  EXPECT_NE(shake, spin);
  EXPECT_EQ(memo.Profile(10, Ease::Linear, 1, 1), shake);
  // Three punches through the same frames: the first fills the profile, the others read it back.
  for (int punch = 0; punch < 3; ++punch) {
    for (uint32_t frame = 0; frame < 600; ++frame) {
      const float eased = EasedAt(static_cast<int>(frame), 10);
      ASSERT_EQ(Bits(memo.Wave(shake, frame, eased, 1, 1)), Bits(PunchWave(eased, 1, 1))) << frame;
    }
  }
  // Another value at a frame already filled (a yo-yo's way back, an ease changed midway), and the
  // first ask of a profile at a later frame than its first entry: each computed as it is.
  const struct {
    uint16_t profile;
    uint32_t frame;
    float eased;
    int vibrato;
    float elasticity;
  } others[] = {
      {shake, 10, 0.9F, 1, 1},   {shake, 599, 0.0123F, 1, 1}, {spin, 7, 0.3F, 10, 0.5F},
      {spin, 0, 0.3F, 10, 0.5F}, {spin, 7, 0.3F, 10, 0.5F},   {shake, 4000, 0.5F, 1, 1},
  };
  for (const auto& o : others) {
    EXPECT_EQ(Bits(memo.Wave(o.profile, o.frame, o.eased, o.vibrato, o.elasticity)),
              Bits(PunchWave(o.eased, o.vibrato, o.elasticity)))
        << o.frame << " " << o.eased;
  }
}

TEST(PunchWaveMemo, SettingsPastTheLastProfileAreComputedEveryTime) {
  PunchWaveMemo memo;
  uint16_t last = 0;
  for (int vibrato = 1; vibrato <= 40; ++vibrato) {
    last = memo.Profile(1, Ease::Linear, vibrato, 1);
  }
  EXPECT_EQ(last, PunchWaveMemo::kNoProfile);
  EXPECT_EQ(Bits(memo.Wave(last, 0, 0.3F, 40, 0.25F)), Bits(PunchWave(0.3F, 40, 0.25F)));
}

}  // namespace
}  // namespace platform
