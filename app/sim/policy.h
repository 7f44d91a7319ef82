#pragma once

#include <map>
#include <string>

namespace sim {

// A span a player draws from, uniformly.
struct Span {
  double min = 0;
  double max = 0;
};

enum class BuyRule {
  Cheapest,  // the cheaper of the two upgrades the coins cover, whenever one is covered
  Ratio,     // keeps the line's rows and the hooks at a fixed ratio, saving for the one that lags
  Never,
};

enum class MoneyModeRoute {
  Never,   // plays the plain variant unless the game grants money mode by itself
  Toggle,  // finds the hidden toggle panel and presses it through
  Check,   // the variant check's server grants it, answering `variantAnswerSeconds` after each request
};

// How one kind of simulated player plays, read from config/players/*.json (format in
// config/players/README.md).
struct Policy {
  std::string name;

  // Sessions: how many a day, how long each, and the waking hours they fall in.
  Span sessionsPerDay{3, 3};
  Span sessionMinutes{5, 5};
  int dayStartHour = 8;
  int dayEndHour = 23;

  // Steering: frames between seeing a new target and the finger getting there, the aim's error
  // (standard deviation, screen pixels) and how far ahead of the hook the player looks (canvas
  // units; one screen is 1920).
  int reactionFrames = 12;
  double aimErrorPixels = 30;
  double lookAhead = 1920;
  // Time a player takes over a panel before pressing, seconds.
  double thinkSeconds = 0.5;

  // Chance of watching a rewarded video, per offer ("settlement", "stamina", "offline",
  // "cashClaim", ...); "default" covers offers not listed.
  std::map<std::string, double> videoChance{{"default", 0.5}};

  BuyRule buy = BuyRule::Cheapest;
  double linePerHook = 1;  // Ratio: rows of line (10 m each) per hook

  bool opensBottles = true;
  bool scratchesCards = true;
  bool claimsCash = true;
  MoneyModeRoute moneyMode = MoneyModeRoute::Never;
  double variantAnswerSeconds = 1;

  // The ad network the player meets: videos available or not, the share of interstitials that fill,
  // and how long each kind keeps the player (the game waits behind it).
  bool videosAvailable = true;
  double interstitialFill = 1;
  double videoSeconds = 30;
  double interstitialSeconds = 5;

  [[nodiscard]] double VideoChance(const std::string& offer) const;
};

// Reads a policy file. On failure `error` names the file and the key at fault.
bool LoadPolicy(const std::string& path, Policy& out, std::string& error);

// "casual" -> config/players/casual.json under `configDir`; a path with a slash or ".json" is taken
// as it is.
std::string PolicyPath(const std::string& nameOrPath, const std::string& configDir);

}  // namespace sim
