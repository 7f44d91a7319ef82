/*
 * Turns a fish kind into its complete look by arithmetic alone, so a kind gives the same result on
 * each call. LookOf first derives family, pattern and rarity tier, then either fills the golden
 * palette and returns early or builds the colours from hue and tier. The two name functions look
 * up their text by enum value.
 */
#include "fish_look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fish_art.h"

namespace assetgen {
namespace {

// Neighbouring kinds never share a body family, so each new depth shows a new shape.
constexpr std::array<Family, 7> kFamilyCycle = {Family::kRound, Family::kTorpedo, Family::kDisc,  Family::kPuffer,
                                                Family::kEel,   Family::kSword,   Family::kAngler};

// Indexed by enum value, so the order must match Family; the same holds for the pattern names and
// Pattern.
constexpr std::array<const char*, 7> kFamilyNames = {"round", "torpedo",   "tall disc", "spiky puffer",
                                                     "eel",   "swordfish", "angler"};

constexpr std::array<const char*, 5> kPatternNames = {"plain", "spotted", "scaled", "striped", "two-tone"};

}  // namespace

FishLook LookOf(int kind) {
  FishLook look;
  look.kind = kind;
  // The kind must be at least 1: for 0 the remainder is -1, which the cast turns into a huge
  // index.
  look.family = kFamilyCycle[static_cast<std::size_t>((kind - 1) % 7)];
  look.pattern = static_cast<Pattern>(((kind - 1) * 2 + (kind - 1) / 7) % 5);
  look.golden = kind >= kFirstGoldenKind;
  look.tier = look.golden ? 5 : std::min(4, (kind - 1) / 10);
  // Golden-angle steps spread the hues so that kinds next to each other never look alike.
  look.hue = std::fmod(0.07F + 0.381966F * static_cast<float>(kind - 1), 1.0F);
  const float tier = static_cast<float>(look.tier);
  if (look.golden) {
    const float shift = 0.012F * static_cast<float>(kind - kFirstGoldenKind);
    // Replaces the golden-angle hue: the treasure fish drift only from 0.11 at kind 46 to 0.17 at
    // kind 51.
    look.hue = 0.11F + shift;
    look.back = Color::Hsv(0.105F + shift, 0.9F, 0.9F);
    look.belly = Color::Hex(0xFFF4B8);
    look.tailTint = Color::Hsv(0.08F + shift, 0.95F, 0.95F);
    look.outline = Color::Hex(0x7A4B00);
    look.fin = Color::Hex(0xFFD23F);
    look.finTip = kind == kFishKinds ? Color::Hex(0xFF5FA2) : Color::Hex(0xFF8C1A);
    look.mark = Color::Hex(0xFFFBE6);
    look.iris = Color::Hex(0xC0392B);
    return look;
  }
  // Tier 4 reaches saturation 0.90 and value 0.99. The outline adds 0.2 to the saturation, which
  // passes 1 from tier 3 on, hence the clamp there.
  const float sat = 0.62F + 0.07F * tier;
  const float val = 0.95F + 0.01F * tier;
  // Hue offsets can add up to more than 1 and are passed on unwrapped, so this relies on Hsv
  // treating hue as a circle.
  look.back = Color::Hsv(look.hue, sat, val * 0.9F);
  look.belly = Color::Hsv(look.hue + 0.03F, sat * 0.28F, 1.0F);
  look.tailTint = Color::Hsv(look.hue + 0.08F + 0.02F * tier, sat, val * 0.92F);
  look.outline = Color::Hsv(look.hue, std::min(1.0F, sat + 0.2F), 0.32F);
  look.fin = Color::Hsv(look.hue + 0.05F, sat * 0.85F, val);
  // Rarer fish get fin edges in a contrasting colour.
  look.finTip = look.tier >= 3   ? Color::Hsv(look.hue + 0.5F, 0.75F, 1.0F)
                : look.tier >= 1 ? Color::Hsv(look.hue + 0.1F, sat, val * 0.8F)
                                 : look.fin.Scaled(0.92F);
  const bool darkMarks = (kind % 3) == 0;
  look.mark =
      darkMarks ? Color::Hsv(look.hue + 0.55F, 0.7F, 0.45F) : Color::Hsv(look.hue + 0.5F, 0.12F + 0.1F * tier, 1.0F);
  look.iris = look.tier >= 2 ? Color::Hsv(look.hue + 0.5F, 0.8F, 0.75F) : Color::Hex(0x222222);
  return look;
}

const char* FamilyName(Family family) {
  return kFamilyNames[static_cast<std::size_t>(family)];
}

const char* PatternName(Pattern pattern) {
  return kPatternNames[static_cast<std::size_t>(pattern)];
}

}  // namespace assetgen
