// The driver's commands for the simulated SDKs and the recorded output: ads, events, sounds, the
// web addresses opened.

#include "app/common/game_session.h"
#include "app/headless/scenario_driver.h"
#include "platform/scene/type_registry.h"

namespace app {

// These commands steer the simulated ads and read back what the session has recorded, without
// needing a loaded scene. Ads changes availability or ends the ad on screen, and fails if there is
// none to end. Events, Sounds and Opened return their recordings under `value`. Sounds also
// consults the scene, if there is one, to turn clip names into table indexes.
ScenarioDriver::Answer ScenarioDriver::Ads(const Words& args) {
  if (args.size() != 1 && args.size() != 2) {
    return Fail("ads: usage: ads rewarded|interstitial on|off, ads finish, ads close");
  }
  platform::AdMediation& ads = session_.ads();
  // Two words switch an ad kind on or off, and one word acts on the current ad. The on/off word is
  // checked before the kind, so a line with both wrong reports the switch.
  if (args.size() == 2) {
    if (args[1] != "on" && args[1] != "off") {
      return Fail("ads: '" + args[1] + "' is neither on nor off");
    }
    const bool on = args[1] == "on";
    if (args[0] == "rewarded") {
      ads.SetRewardedAvailable(on);
    } else if (args[0] == "interstitial") {
      ads.SetInterstitialFill(on);
    } else {
      return Fail("ads: unknown ad kind '" + args[0] + "'");
    }
    return Ok();
  }
  if (args[0] == "finish") {
    return ads.Finish() ? Ok() : Fail("ads finish: no ad is on screen");
  }
  if (args[0] == "close") {
    return ads.Close() ? Ok() : Fail("ads close: no ad is on screen");
  }
  return Fail("ads: unknown command '" + args[0] + "'");
}

ScenarioDriver::Answer ScenarioDriver::Events(const Words& args) {
  if (args.size() > 1) {
    return Fail("events: usage: events [KIND]");
  }
  Answer a = Ok();
  // Without a KIND, List receives an empty view as its filter.
  a["value"] = session_.events().List(args.empty() ? std::string_view() : std::string_view(args[0]));
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Sounds(const Words& args) {
  if (!args.empty()) {
    return Fail("sounds: takes no arguments");
  }
  // Clips are reported by their index in the scene's sound table, as the game plays them.
  std::vector<std::string> table;
  // If the world, the type, its single component or the field is absent, the table stays empty and
  // the clips below are reported by name.
  if (platform::World* world = session_.world()) {
    if (const platform::TypeInfo* type = world->registry().Find("SoundMgr")) {
      if (platform::Component* mgr = world->FindSingle(*type)) {
        if (const platform::FieldInfo* ac = type->FindField("ac")) {
          for (const auto& clip : ac->get(*mgr)) {
            // An entry that is not a text still takes a slot, so later indexes keep matching the
            // scene's table: in `["a", null, "b"]`, "b" remains index 2.
            table.push_back(clip.is_string() ? clip.get<std::string>() : std::string());
          }
        }
      }
    }
  }
  Answer list = Answer::array();
  for (const auto& played : session_.sounds().TakePlayed()) {
    int index = -1;
    for (size_t i = 0; i < table.size(); ++i) {
      // The first match wins, so a clip listed at both 1 and 4 is reported as 1.
      if (table[i] == played.clip) {
        index = static_cast<int>(i);
        break;
      }
    }
    if (index >= 0) {
      list.push_back(index);
    } else {
      // A clip missing from the table is reported by name, so one answer can mix numbers and
      // texts.
      list.push_back(played.clip);
    }
  }
  Answer a = Ok();
  a["value"] = std::move(list);
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Opened(const Words& args) {
  if (!args.empty()) {
    return Fail("opened: takes no arguments");
  }
  Answer a = Ok();
  a["value"] = session_.urls().TakeOpened();
  return a;
}

}  // namespace app
