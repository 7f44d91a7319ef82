#pragma once

namespace platform {
class Random;
}

namespace game::bottles {

// The numbers of the drift bottle: how many dives pass before the next bottle floats, what a fished
// up bottle pays, how many bottles a day allows and how deep the bottle, tickets and starfish lie.
// Plain functions, so the tests can check every band without a scene.

// Bottles the player may open in one day, and starfish allowed under the sea, both refilled by the
// daily reset.
inline constexpr int kBottlesPerDay = 35;
inline constexpr int kStarfishPerDay = 50;
// Above this cash balance the countdown is drawn so far out that no bottle floats in practice.
inline constexpr float kLastBottleBalance = 19.5F;
inline constexpr int kNoMoreBottles = 99999999;

// A countdown band: the next countdown is an integer in [lo, hi), as the platform's integer random
// range draws it. A band one wide is a fixed countdown and takes no draw.
struct CountdownBand {
  int lo;
  int hi;
  friend bool operator==(const CountdownBand&, const CountdownBand&) = default;
};

// The first band that holds the cash balance `xianjin`. Bottles grow rarer as the balance grows.
// The comparisons are on the single-precision balance, so 19.5 is still in the last drawn band.
CountdownBand CountdownBandFor(float xianjin);

// The next countdown of dives until a bottle floats.
int DrawCountdown(float xianjin, platform::Random& random);

// A cash band: the bottle pays a real amount in [lo, hi], either end included. A band with lo == hi
// is a fixed amount and takes no draw.
struct AmountBand {
  float lo;
  float hi;
  friend bool operator==(const AmountBand&, const AmountBand&) = default;
};

// The first band that holds the cash balance `xianjin`. Above 19.5 the amount is a millionth of a
// dollar: the panel shows $0.00 and collecting it adds nothing.
AmountBand AmountBandFor(float xianjin);

// The cash a fished up bottle pays.
float DrawAmount(float xianjin, platform::Random& random);

// A new day has begun since the last bottle was opened: the day number moved past `recordDay`. A
// clock set back before that day holds the reset back until the clock passes it again.
constexpr bool IsNewDay(int today, int recordDay) {
  return today - recordDay > 0;
}

// Under-sea objects lie a fixed height above the row that the end of the line reaches: one row of
// 1920 units per whole 10 m, counted down from the surface, with the row of the line's end included
// (a 15 m line lies as deep as a 10 m one).
constexpr int UnderSeaRowTop(int lineDistance) {
  return (-lineDistance - 10) / 10 * 1920;
}

// Where the under-sea bottle lies for a line of `lineDistance` metres (local y of `shuixiaping`).
constexpr int UnderSeaBottleY(int lineDistance) {
  return UnderSeaRowTop(lineDistance) + 500;
}

// Where a ticket or a starfish lies, 300 units above the bottle (local y inside `fishParent`).
constexpr int UnderSeaCollectableY(int lineDistance) {
  return UnderSeaRowTop(lineDistance) + 800;
}

// Under-sea objects are spread sideways over an integer x in [kUnderSeaXMin, kUnderSeaXEnd).
inline constexpr int kUnderSeaXMin = -200;
inline constexpr int kUnderSeaXEnd = 200;

// After a caught ticket, the next ticket comes after 1 to 3 dives: an integer in [1, 4).
inline constexpr int kTicketCountdownMin = 1;
inline constexpr int kTicketCountdownEnd = 4;

}  // namespace game::bottles
