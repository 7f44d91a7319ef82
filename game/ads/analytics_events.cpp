/*
 * Builds the parameters of analytics events from saved values and sends them under the token the
 * settings give for the event's kind. An advert event goes from SendAdEvent through AdEventParams,
 * which reads the store, to SendEvent, which finds the token and hands over to EventReporter.
 * Because the store is read while the array is built, a changed balance or counter must be saved
 * before the call to appear in the event. Without a store, the readers use their fallbacks and the
 * event can still go out.
 */
#include "game/ads/analytics_events.h"

#include "game/ads/ad_mgr.h"
#include "game/ads/event_reporter.h"
#include "game/core/number_format.h"
#include "game/core/settings.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"

namespace game {

namespace {

const platform::KeyValueStore* StoreOf(const platform::World& world) {
  return world.Service<platform::KeyValueStore>();
}

int ReadInt(const platform::World& world, std::string_view key, int fallback) {
  const platform::KeyValueStore* store = StoreOf(world);
  return store != nullptr ? store->GetInt(key, fallback) : fallback;
}

float ReadFloat(const platform::World& world, std::string_view key) {
  const platform::KeyValueStore* store = StoreOf(world);
  return store != nullptr ? store->GetFloat(key, 0) : 0;
}

}  // namespace

std::string CashText(const platform::World& world) {
  return FormatCents(ReadFloat(world, "xianjin"));
}

std::string TokenText(const platform::World& world) {
  return FormatGeneral(ReadFloat(world, "daibi"));
}

std::string StageText(const platform::World& world, int fallback) {
  return std::to_string(ReadInt(world, "stage", fallback));
}

std::string StartTimesText(const platform::World& world) {
  return std::to_string(ReadInt(world, "startTimes", 0));
}

std::string PlayTimesText(const platform::World& world) {
  return std::to_string(ReadInt(world, "ggl_times", 0));
}

// A count of 3 reads as "Don't need watch RV" and 0 as "Need watch RV". The fallback of 3 matches
// the one ADMgr::OnCreate uses for the same key, so the two must change together.
std::string FreeClaimText(const platform::World& world) {
  // The ad manager's count is the live one; without it, the saved count it would have read.
  const int freeClaims = ADMgr::instance != nullptr ? ADMgr::instance->getpingziTimes : ReadInt(world, "pzTimes", 3);
  return freeClaims > 0 ? "Don't need watch RV" : "Need watch RV";
}

// Returns a flat array of key, value, key, value: 14 strings for Standard and Reordered, 10 for
// Short. EventReporter::TrackEvent pairs neighbours, so each key must be followed by its own
// value.
std::vector<std::string> AdEventParams(const platform::World& world, AdLayout layout, std::string_view id,
                                       std::string_view otherStr1, std::string_view type) {
  static const std::vector<std::string_view> kStandard = {"id",         "stage_id", "other_str1",   "other_int1",
                                                          "other_int2", "type",     "next_stage_id"};
  static const std::vector<std::string_view> kShort = {"id", "stage_id", "other_str1", "type", "next_stage_id"};
  static const std::vector<std::string_view> kReordered = {"id",         "type",     "other_str1",   "other_int1",
                                                           "other_int2", "stage_id", "next_stage_id"};
  const std::vector<std::string_view>& keys =
      layout == AdLayout::Short ? kShort : (layout == AdLayout::Reordered ? kReordered : kStandard);

  // Values are chosen by key, not by position, so the layouts can reorder or omit keys without
  // touching this.
  auto valueOf = [&](std::string_view key) -> std::string {
    if (key == "id") {
      return std::string(id);
    }
    if (key == "stage_id") {
      return StageText(world);
    }
    if (key == "other_str1") {
      return std::string(otherStr1);
    }
    if (key == "other_int1") {
      return TokenText(world);
    }
    if (key == "other_int2") {
      return StartTimesText(world);
    }
    if (key == "type") {
      return std::string(type);
    }
    // The last case is not tested: a key added to a layout without its own branch above would also
    // get the play count.
    return PlayTimesText(world);  // next_stage_id
  };

  std::vector<std::string> params;
  params.reserve(keys.size() * 2);
  for (std::string_view key : keys) {
    params.emplace_back(key);
    params.push_back(valueOf(key));
  }
  return params;
}

void SendEvent(const platform::World& world, std::string_view kind, const std::vector<std::string>& params) {
  const GameSettings* settings = world.Service<GameSettings>();
  if (settings == nullptr) {
    world.log().EngineError("analytics: no settings, event " + std::string(kind) + " not sent");
    return;
  }
  auto token = settings->eventTokens.find(std::string(kind));
  // An empty token counts as not configured, so the event is logged and dropped instead of being
  // sent without an identity.
  if (token == settings->eventTokens.end() || token->second.empty()) {
    world.log().EngineError("analytics: no token configured for event " + std::string(kind) + ", not sent");
    return;
  }
  EventReporter::TrackEvent(token->second, params);
}

void SendAdEvent(const platform::World& world, std::string_view kind, AdLayout layout, std::string_view id,
                 std::string_view otherStr1, std::string_view type) {
  SendEvent(world, kind, AdEventParams(world, layout, id, otherStr1, type));
}

// Inverts the settings' map. Kinds that share a token collapse into one entry, and the one visited
// last wins.
std::map<std::string, std::string> EventKindsByToken(const GameSettings& settings) {
  std::map<std::string, std::string> kinds;
  for (const auto& [kind, token] : settings.eventTokens) {
    kinds[token] = kind;
  }
  return kinds;
}

}  // namespace game
