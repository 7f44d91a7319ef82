/*
 * Turns a clip index into samples by running a small recipe for it. A recipe creates a Synth of
 * fixed length, mixes tones and noise into it at chosen start times, and returns what Finish
 * gives. Since Finish scales the mix to a peak, the gains inside a recipe set only the balance
 * between its voices, and the peak argument sets how loud the clip is. The description table and
 * the switch in SynthesiseClip are separate lists tied by index alone, so a change to one needs
 * the same change in the other.
 */
#include "sound_clips.h"

#include <array>
#include <cmath>

#include "rng.h"

namespace assetgen {
namespace {

// Note 69 is 440 Hz and 12 steps double the frequency, so note 84 gives 440 * 2^(15/12), about
// 1046.5 Hz.
float Midi(float note) {
  return 440.0F * std::pow(2.0F, (note - 69.0F) / 12.0F);
}

// A struck, bell-like note: quick attack, ringing decay, an inharmonic partial on top.
Note Bell(float start, float note, float gain, float decay, float length) {
  // endFreq and wave are left at their defaults, which means a steady pitch on a sine.
  return {.start = start,
          .length = length,
          .freq = Midi(note),
          .gain = gain,
          .attack = 0.003F,
          .decay = decay,
          .partial = 2.76F,
          .partialGain = 0.35F};
}

// Equal notes give a steady pitch. The decay follows the length, so a 0.12 s blip has a time
// constant of 0.042 s and has mostly died away before the tail fade.
std::vector<float> SoftBlip(float note, float endNote, float length) {
  Synth s(length);
  s.Tone({.start = 0,
          .length = length,
          .freq = Midi(note),
          .endFreq = Midi(endNote),
          .gain = 0.5F,
          .attack = 0.01F,
          .decay = length * 0.35F});
  return s.Finish(0.45F);
}

std::vector<float> SparkleChime() {
  Synth s(0.95F);
  const float notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    // Starts are 0.08 s apart while each note lasts 0.6 s, so the notes ring over one another. The
    // fourth ends at 0.84 s, inside the 0.95 s buffer; Tone cuts whatever runs past the end.
    s.Tone(Bell(0.08F * static_cast<float>(i), notes[i], 0.3F, 0.25F, 0.6F));
  }
  // A quieter, higher note starts after the run and ends at 0.86 s.
  s.Tone(Bell(0.36F, 103, 0.15F, 0.15F, 0.5F));
  return s.Finish();
}

std::vector<float> Fanfare() {
  Synth s(1.05F);
  const float notes[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    const float t = 0.1F * static_cast<float>(i);
    // Each step layers a soft square and a triangle at the same pitch. Steps start 0.1 s apart and
    // last 0.2 s, so neighbours overlap by half.
    s.Tone({.start = t,
            .length = 0.2F,
            .freq = Midi(notes[i]),
            .gain = 0.22F,
            .attack = 0.012F,
            .decay = 0.12F,
            .wave = Wave::kSoftSquare});
    s.Tone({.start = t,
            .length = 0.2F,
            .freq = Midi(notes[i]),
            .gain = 0.25F,
            .attack = 0.01F,
            .decay = 0.15F,
            .wave = Wave::kTriangle});
  }
  // The chord begins at 0.3 s, where a fourth step would fall, and ends at 1.02 s of the 1.05 s
  // buffer. Its top note, 84, is the loudest so that it carries the tune; comparing floats with ==
  // works because 84 is held exactly.
  for (const float n : {84.0F, 72.0F, 79.0F}) {
    s.Tone({.start = 0.3F,
            .length = 0.72F,
            .freq = Midi(n),
            .gain = n == 84 ? 0.25F : 0.14F,
            .attack = 0.015F,
            .decay = 0.35F,
            .wave = Wave::kSoftSquare});
  }
  s.Tone({.start = 0.3F,
          .length = 0.72F,
          .freq = Midi(84),
          .gain = 0.2F,
          .attack = 0.01F,
          .decay = 0.4F,
          .wave = Wave::kTriangle});
  return s.Finish();
}

std::vector<float> LowAlarm() {
  Synth s(0.36F);
  // Each blip lasts 0.15 s, so the second at 0.17 s follows a gap of 0.02 s.
  for (const float t : {0.0F, 0.17F}) {
    s.Tone({.start = t,
            .length = 0.15F,
            .freq = 220,
            .gain = 0.4F,
            .attack = 0.008F,
            .decay = 0.07F,
            .wave = Wave::kSoftSquare});
    // A sine an octave below adds weight to the blip.
    s.Tone({.start = t, .length = 0.15F, .freq = 110, .gain = 0.3F, .attack = 0.008F, .decay = 0.08F});
  }
  return s.Finish(0.6F);
}

std::vector<float> WhooshUp() {
  // The second argument seeds the noise; a fixed seed makes the clip come out the same on each
  // run.
  Synth s(0.7F, 5);
  s.Noise(0, 0.68F, 300, 3800, 0.8F, 0.3F, 0.25F, 3.0F);
  s.Tone({.start = 0.05F, .length = 0.6F, .freq = 180, .endFreq = 700, .gain = 0.12F, .attack = 0.25F, .decay = 0.2F});
  return s.Finish();
}

// The pitch falls when `from` is above `to` and rises otherwise; both uses occur in
// SynthesiseClip.
std::vector<float> Pop(float from, float to, float length) {
  Synth s(length);
  s.Tone({.start = 0,
          .length = length,
          .freq = from,
          .endFreq = to,
          .gain = 0.6F,
          .attack = 0.002F,
          .decay = length * 0.3F});
  // The upper voice runs an octave higher but finishes its glide in 60% of the time. For 900 to
  // 260 over 0.12 s, it goes from 1800 to 520 in 0.072 s, which sharpens the start.
  s.Tone({.start = 0,
          .length = length * 0.6F,
          .freq = from * 2.0F,
          .endFreq = to * 2.0F,
          .gain = 0.15F,
          .attack = 0.002F,
          .decay = length * 0.15F});
  return s.Finish(0.65F);
}

std::vector<float> Splash() {
  Synth s(0.78F, 7);
  // The noise sweeps downward with a 4 ms attack for the impact, and the falling tone after it
  // gives the plunge.
  s.Noise(0, 0.6F, 2600, 450, 1.0F, 0.004F, 0.14F, 1.2F);
  s.Tone(
      {.start = 0.02F, .length = 0.35F, .freq = 520, .endFreq = 120, .gain = 0.35F, .attack = 0.004F, .decay = 0.12F});
  const float bubbles[] = {0.3F, 0.42F, 0.5F, 0.61F};
  for (int i = 0; i < 4; ++i) {
    // Base pitches are 620, 760, 900 and 620 Hz again, so neighbouring bubbles differ. Each one
    // rises to 1.9 times its base.
    const float base = 620.0F + 140.0F * static_cast<float>(i % 3);
    s.Tone({.start = bubbles[i],
            .length = 0.07F,
            .freq = base,
            .endFreq = base * 1.9F,
            .gain = 0.12F,
            .attack = 0.004F,
            .decay = 0.03F});
  }
  return s.Finish();
}

// Adds one voice to the caller's Synth and leaves Finish to the caller, so several clinks can
// share a clip. At 3.5 time constants the level is about 3%, so the note can end there unnoticed.
void Clink(Synth& s, float start, float freq, float gain, float decay) {
  s.Tone({.start = start,
          .length = decay * 3.5F,
          .freq = freq,
          .gain = gain,
          .attack = 0.002F,
          .decay = decay,
          .partial = 2.4F,
          .partialGain = 0.4F});
}

std::vector<float> CoinClink() {
  Synth s(0.42F);
  Clink(s, 0, Midi(95), 0.35F, 0.08F);
  // This clink lasts 0.1 * 3.5 = 0.35 s and ends at 0.41 s, just inside the buffer.
  Clink(s, 0.06F, Midi(100), 0.3F, 0.1F);
  return s.Finish();
}

std::vector<float> Swish() {
  Synth s(0.36F, 10);
  s.Noise(0, 0.34F, 1200, 5200, 1.0F, 0.12F, 0.08F, 2.5F);
  return s.Finish(0.6F);
}

std::vector<float> Tick() {
  Synth s(0.1F);
  s.Tone({.start = 0, .length = 0.05F, .freq = 2200, .gain = 0.4F, .attack = 0.001F, .decay = 0.01F});
  // The lower octave outlasts the bright click by 0.02 s and gives it some body.
  s.Tone({.start = 0,
          .length = 0.07F,
          .freq = 1100,
          .gain = 0.4F,
          .attack = 0.001F,
          .decay = 0.015F,
          .wave = Wave::kTriangle});
  return s.Finish(0.55F);
}

std::vector<float> GlassClink() {
  Synth s(0.55F);
  s.Tone({.start = 0,
          .length = 0.5F,
          .freq = 2900,
          .gain = 0.35F,
          .attack = 0.001F,
          .decay = 0.14F,
          .partial = 2.32F,
          .partialGain = 0.35F});
  // Starting 4 ms later at a pitch unrelated to the first voice's harmonics makes the contact
  // sound less pure. The voice at 0.09 s is a softer second touch.
  s.Tone({.start = 0.004F, .length = 0.45F, .freq = 3710, .gain = 0.18F, .attack = 0.001F, .decay = 0.1F});
  s.Tone({.start = 0.09F,
          .length = 0.4F,
          .freq = 3050,
          .gain = 0.12F,
          .attack = 0.001F,
          .decay = 0.09F,
          .partial = 2.32F,
          .partialGain = 0.3F});
  return s.Finish(0.6F);
}

std::vector<float> Jingle() {
  Synth s(1.05F, 17);
  const float notes[] = {79, 84, 88, 91, 96};
  for (int i = 0; i < 5; ++i) {
    const bool last = i == 4;
    // The last note is louder and rings longer than the run before it, ending at 0.97 s.
    s.Tone(
        Bell(0.08F * static_cast<float>(i), notes[i], last ? 0.32F : 0.25F, last ? 0.3F : 0.14F, last ? 0.65F : 0.35F));
  }
  // Note 84 starts together with the final 96, two notes an octave apart, to fill out the ending.
  s.Tone(Bell(0.32F, 84, 0.14F, 0.35F, 0.65F));
  s.Noise(0.3F, 0.6F, 7000, 6000, 0.05F, 0.05F, 0.2F, 4.0F);
  return s.Finish();
}

std::vector<float> Bloop() {
  Synth s(0.24F);
  s.Tone({.start = 0, .length = 0.2F, .freq = 260, .endFreq = 740, .gain = 0.55F, .attack = 0.008F, .decay = 0.07F});
  s.Tone({.start = 0,
          .length = 0.16F,
          .freq = 520,
          .endFreq = 1480,
          .gain = 0.12F,
          .attack = 0.008F,
          .decay = 0.05F,
          .wave = Wave::kTriangle});
  return s.Finish(0.65F);
}

std::vector<float> Sparkle() {
  Synth s(0.95F, 19);
  Rng rng(19);
  // A rising run over a major pentatonic, each note a little twinkle.
  const float scale[] = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
  for (int i = 0; i < 10; ++i) {
    // Adding 0.012 below cancels the largest negative jitter, so the first note cannot start
    // before zero; Tone turns the start into an unsigned index. The jitter is smaller than half
    // the 0.055 s spacing, so the notes keep their order.
    const float jitter = rng.Range(-0.012F, 0.012F);
    s.Tone(Bell(0.055F * static_cast<float>(i) + jitter + 0.012F, scale[i], 0.22F, 0.1F, 0.4F));
  }
  s.Noise(0.0F, 0.9F, 6500, 8000, 0.04F, 0.2F, 0.3F, 5.0F);
  return s.Finish();
}

std::vector<float> CoinCascade() {
  Synth s(1.15F);
  const float scale[] = {88, 91, 93, 95, 96, 98, 100, 103, 105};
  for (int i = 0; i < 9; ++i) {
    // The last clink starts at 0.76 s and lasts 0.21 s, leaving silence at the end of the buffer.
    Clink(s, 0.095F * static_cast<float>(i), Midi(scale[i]), 0.3F, 0.06F);
  }
  return s.Finish();
}

// Position is the clip index, so entries must stay in the order of the cases in SynthesiseClip.
// Too few entries would still compile and leave null strings at the end.
constexpr std::array<ClipInfo, kClipCount> kClips = {{
    {"not played by the game", "soft blip"},
    {"not played by the game", "soft falling blip"},
    {"a dive starts while a drift bottle is due", "sparkle chime, four rising bell notes"},
    {"the settlement panel opens", "fanfare arpeggio ending on a held chord"},
    {"the hooks are full (played at half volume)", "two low alarm blips"},
    {"the dive ends", "whoosh rising up"},
    {"an upgrade button is clicked", "short pop"},
    {"a dive starts", "splash and plunge with a few bubbles"},
    {"not played by the game", "soft high blip"},
    {"a coin pop-up reaches its place", "coin clink"},
    {"the catch fans out at the end of the dive", "swish"},
    {"the hook is shown after a dive start", "tick"},
    {"the catch is collected; a panel pops in", "bright rising pop"},
    {"not played by the game", "soft low blip"},
    {"the floating drift bottle is tapped", "glass clink"},
    {"not played by the game", "soft blip, slightly higher"},
    {"not played by the game", "soft blip, gently falling"},
    {"a scratch card is fully uncovered", "bell jingle"},
    {"anything is caught by the hook", "bloop"},
    {"a ticket, starfish or drift bottle is caught", "twinkling sparkle run"},
    {"rewards fly to their counters", "cascade of rising clinks"},
}};

}  // namespace

ClipInfo DescribeClip(int index) {
  // Checking before the cast keeps a negative index from becoming a huge unsigned one. The
  // fallback text matches the default sound in SynthesiseClip.
  if (index < 0 || index >= kClipCount) {
    return {"not part of the table", "soft blip"};
  }
  return kClips[static_cast<std::size_t>(index)];
}

std::vector<float> SynthesiseClip(int index) {
  // Index 0 has no case of its own and takes the default blip, as its table entry says.
  switch (index) {
    case 1:
      return SoftBlip(72, 71, 0.12F);
    case 2:
      return SparkleChime();
    case 3:
      return Fanfare();
    case 4:
      return LowAlarm();
    case 5:
      return WhooshUp();
    case 6:
      return Pop(900, 260, 0.12F);
    case 7:
      return Splash();
    case 8:
      return SoftBlip(79, 79, 0.12F);
    case 9:
      return CoinClink();
    case 10:
      return Swish();
    case 11:
      return Tick();
    case 12:
      return Pop(420, 1300, 0.16F);
    case 13:
      return SoftBlip(69, 69, 0.14F);
    case 14:
      return GlassClink();
    case 15:
      return SoftBlip(81, 81, 0.12F);
    case 16:
      return SoftBlip(81, 76, 0.14F);
    case 17:
      return Jingle();
    case 18:
      return Bloop();
    case 19:
      return Sparkle();
    case 20:
      return CoinCascade();
    default:
      return SoftBlip(76, 76, 0.12F);
  }
}

}  // namespace assetgen
