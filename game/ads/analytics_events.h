#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class World;
}

namespace game {

struct GameSettings;

// The analytics event kinds, by the names the settings give their tokens under.
inline constexpr std::string_view kGameLaunch = "GameLaunch";
inline constexpr std::string_view kDiveEvent = "DiveEvent";
inline constexpr std::string_view kAdUnavailable = "AdUnavailable";
inline constexpr std::string_view kAdServed = "AdServed";
inline constexpr std::string_view kDeepLinkOpened = "DeepLinkOpened";
inline constexpr std::string_view kScratchAllRevealed = "ScratchAllRevealed";
inline constexpr std::string_view kFirstCashTracked = "FirstCashTracked";

// The fixed "other_str1" texts of AdUnavailable events.
inline constexpr std::string_view kNonRV = "non RV";
inline constexpr std::string_view kNonInterstitial = "non interstitial";

// Key orders of the advert events:
//   Standard   id, stage_id, other_str1, other_int1, other_int2, type, next_stage_id
//   Short      id, stage_id, other_str1, type, next_stage_id
//   Reordered  id, type, other_str1, other_int1, other_int2, stage_id, next_stage_id
enum class AdLayout { Standard, Short, Reordered };

// Parameter values, each read from the store at the moment it is asked for: an event carries the
// balances and counters of the moment it is sent.
std::string CashText(const platform::World& world);                     // "xianjin", two decimals
std::string TokenText(const platform::World& world);                    // "daibi", general float format
std::string StageText(const platform::World& world, int fallback = 0);  // "stage"
std::string StartTimesText(const platform::World& world);               // "startTimes"
std::string PlayTimesText(const platform::World& world);                // "ggl_times", scratch cards finished
// "other_str2": whether the player still gets cash claims without watching a video.
std::string FreeClaimText(const platform::World& world);

// The parameter array of an advert event in one of the three layouts.
std::vector<std::string> AdEventParams(const platform::World& world, AdLayout layout, std::string_view id,
                                       std::string_view otherStr1, std::string_view type);

// Sends an event of `kind` with the kind's token from the settings. A kind without a token is
// logged and not sent.
void SendEvent(const platform::World& world, std::string_view kind, const std::vector<std::string>& params);

// Sends an advert event: SendAdEvent(world, kAdServed, AdLayout::Standard, "Coin Double Reward",
// CashText(world), "1").
void SendAdEvent(const platform::World& world, std::string_view kind, AdLayout layout, std::string_view id,
                 std::string_view otherStr1, std::string_view type);

// Token -> kind, for the analytics tracker's records (the service itself knows only tokens).
std::map<std::string, std::string> EventKindsByToken(const GameSettings& settings);

}  // namespace game
