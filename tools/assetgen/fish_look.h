#pragma once

#include "color.h"

namespace assetgen {

enum class Family { kRound, kTorpedo, kDisc, kPuffer, kEel, kSword, kAngler };
enum class Pattern { kPlain, kSpots, kScales, kStripes, kGradient };

// Kinds 46 and up are the treasure fish: gold bodies in a warm glow.
inline constexpr int kFirstGoldenKind = 46;

struct FishLook {
  int kind = 1;
  Family family = Family::kRound;
  Pattern pattern = Pattern::kPlain;
  // Rarity step: 0 for kinds 1-10 up to 4 for 41-45; 5 for the golden kinds.
  int tier = 0;
  bool golden = false;
  float hue = 0.0F;
  Color back;
  Color belly;
  Color tailTint;
  Color outline;
  Color fin;
  Color finTip;
  Color mark;
  Color iris;
};

// The colours, body family, pattern and rarity of a fish kind (1 to kFishKinds).
FishLook LookOf(int kind);

const char* FamilyName(Family family);
const char* PatternName(Pattern pattern);

}  // namespace assetgen
