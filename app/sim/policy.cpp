/*
 * Turns a player policy file into a checked Policy. LoadPolicy parses the JSON and passes each
 * known key through a PolicyReader, which leaves the default in place when the key is absent and
 * records a message when the value is wrong. The values gather in a local Policy that replaces the
 * caller's only after all checks have passed. PolicyPath finds the file beforehand, and
 * VideoChance answers lookups on the loaded policy afterwards.
 */
#include "app/sim/policy.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace sim {

namespace {

using Json = nlohmann::json;

// Reads the keys of one JSON object into a policy; each reader names the key it failed on.
class PolicyReader {
 public:
  // Keeps references only, so the JSON root and the error string must outlive the reader.
  PolicyReader(const Json& root, std::string& error) : root_(root), error_(error) {}

  // An absent key counts as success and leaves `out` alone; that is how the defaults in Policy
  // survive. Both bounds are allowed values.
  bool Number(const char* key, double& out, double lo, double hi) {
    const Json* v = Find(key);
    if (v == nullptr) {
      return true;
    }
    if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi) {
      return Fail(key, "a number from " + Text(lo) + " to " + Text(hi));
    }
    out = v->get<double>();
    return true;
  }
  bool Whole(const char* key, int& out, int lo, int hi) {
    // Starts from the current value, so an absent key passes through the cast below and comes back
    // unchanged.
    double d = out;
    if (!Number(key, d, lo, hi)) {
      return false;
    }
    // Number has already held the value between two int bounds, so the cast cannot overflow. 12.0
    // is accepted, 12.5 is not.
    if (d != static_cast<int>(d)) {
      return Fail(key, "a whole number");
    }
    out = static_cast<int>(d);
    return true;
  }
  bool Flag(const char* key, bool& out) {
    const Json* v = Find(key);
    if (v == nullptr) {
      return true;
    }
    if (!v->is_boolean()) {
      return Fail(key, "true or false");
    }
    out = v->get<bool>();
    return true;
  }
  bool Range(const char* key, Span& out, double lo, double hi) {
    const Json* v = Find(key);
    if (v == nullptr) {
      return true;
    }
    // A single number gives a span without spread: 5 becomes {5, 5}.
    if (v->is_number()) {
      out = {v->get<double>(), v->get<double>()};
    } else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
      out = {(*v)[0].get<double>(), (*v)[1].get<double>()};
    } else {
      return Fail(key, "a number or [min, max]");
    }
    // Checked after `out` is filled, so a refused span is left in it. LoadPolicy drops its local
    // Policy in that case.
    if (out.min > out.max || out.min < lo || out.max > hi) {
      return Fail(key, "min <= max, within " + Text(lo) + " to " + Text(hi));
    }
    return true;
  }
  bool Choice(const char* key, std::string& out, std::initializer_list<const char*> allowed) {
    const Json* v = Find(key);
    if (v == nullptr) {
      return true;
    }
    std::string names;
    for (const char* a : allowed) {
      if (v->is_string() && v->get<std::string>() == a) {
        out = a;
        return true;
      }
      // Collects the allowed words for the message, such as "cheapest", "ratio", "never".
      names += names.empty() ? std::string("\"") + a + "\"" : std::string(", \"") + a + "\"";
    }
    return Fail(key, "one of " + names);
  }
  bool Chances(const char* key, std::map<std::string, double>& out) {
    const Json* v = Find(key);
    if (v == nullptr) {
      return true;
    }
    if (v->is_number()) {
      // A bare number replaces the whole map, while an object is merged into it: {"offline": 1}
      // keeps the "default" that was there.
      out = {{"default", v->get<double>()}};
    } else if (v->is_object()) {
      for (const auto& [offer, p] : v->items()) {
        if (!p.is_number() || p.get<double>() < 0 || p.get<double>() > 1) {
          return Fail((std::string(key) + "." + offer).c_str(), "a probability from 0 to 1");
        }
        out[offer] = p.get<double>();
      }
      return true;
    } else {
      return Fail(key, "a probability or an object of probabilities per offer");
    }
    // Only the bare number gets here; the entries of an object were checked one by one above.
    if (out["default"] < 0 || out["default"] > 1) {
      return Fail(key, "a probability from 0 to 1");
    }
    return true;
  }

 private:
  // The pointer leads into the root object, and null stands for an absent key.
  const Json* Find(const char* key) const {
    auto it = root_.find(key);
    return it == root_.end() ? nullptr : &*it;
  }
  bool Fail(const char* key, const std::string& expected) {
    error_ = std::string("\"") + key + "\" must be " + expected;
    return false;
  }
  // Whole bounds print without a fraction, so a message says 48 rather than 48.0, while 0.05 stays
  // as it is.
  static std::string Text(double d) {
    Json j = d == static_cast<int64_t>(d) ? Json(static_cast<int64_t>(d)) : Json(d);
    return j.dump();
  }

  const Json& root_;
  std::string& error_;
};

}  // namespace

// The offer's own entry wins, then "default"; with neither, the chance is 0.
double Policy::VideoChance(const std::string& offer) const {
  auto it = videoChance.find(offer);
  if (it != videoChance.end()) {
    return it->second;
  }
  it = videoChance.find("default");
  return it != videoChance.end() ? it->second : 0;
}

bool LoadPolicy(const std::string& path, Policy& out, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot read the player policy";
    return false;
  }
  // The arguments mean no callback, no exceptions and comments allowed. A syntax error therefore
  // shows up as a discarded value, tested next.
  const Json root = Json::parse(file, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  Policy p;
  std::string where;
  PolicyReader r(root, where);
  std::string buy = "cheapest";
  std::string money = "never";
  // The chain stops at the first failure, so `where` names the first bad key in this order. A new
  // policy field needs its own reader call here to be loaded from the file.
  const bool ok =
      r.Range("sessionsPerDay", p.sessionsPerDay, 0, 48) && r.Range("sessionMinutes", p.sessionMinutes, 0.1, 600) &&
      r.Whole("dayStartHour", p.dayStartHour, 0, 23) && r.Whole("dayEndHour", p.dayEndHour, 1, 24) &&
      r.Whole("reactionFrames", p.reactionFrames, 0, 600) && r.Number("aimErrorPixels", p.aimErrorPixels, 0, 2000) &&
      r.Number("lookAhead", p.lookAhead, 0, 20000) && r.Number("thinkSeconds", p.thinkSeconds, 0, 60) &&
      r.Chances("videoChance", p.videoChance) && r.Choice("buy", buy, {"cheapest", "ratio", "never"}) &&
      r.Number("linePerHook", p.linePerHook, 0.05, 20) && r.Flag("opensBottles", p.opensBottles) &&
      r.Flag("scratchesCards", p.scratchesCards) && r.Flag("claimsCash", p.claimsCash) &&
      r.Choice("moneyMode", money, {"never", "toggle", "check"}) &&
      r.Number("variantAnswerSeconds", p.variantAnswerSeconds, 0, 600) &&
      r.Flag("videosAvailable", p.videosAvailable) && r.Number("interstitialFill", p.interstitialFill, 0, 1) &&
      r.Number("videoSeconds", p.videoSeconds, 0, 600) &&
      r.Number("interstitialSeconds", p.interstitialSeconds, 0, 600);
  if (!ok) {
    error = path + ": " + where;
    return false;
  }
  // Each hour is valid alone, but together they must form a span within one day: 22 to 6 is
  // refused.
  if (p.dayEndHour <= p.dayStartHour) {
    error = path + R"(: "dayEndHour" must come after "dayStartHour")";
    return false;
  }
  auto name = root.find("name");
  p.name = name != root.end() && name->is_string() ? name->get<std::string>() : path;
  // Choice let through only the listed words, so the last branch can only be "cheapest".
  p.buy = buy == "ratio" ? BuyRule::Ratio : buy == "never" ? BuyRule::Never : BuyRule::Cheapest;
  p.moneyMode = money == "toggle"  ? MoneyModeRoute::Toggle
                : money == "check" ? MoneyModeRoute::Check
                                   : MoneyModeRoute::Never;
  out = std::move(p);
  return true;
}

std::string PolicyPath(const std::string& nameOrPath, const std::string& configDir) {
  // A bare file name ending in .json is relative to the current folder, not to the players folder.
  if (nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json")) {
    return nameOrPath;
  }
  return configDir + "/players/" + nameOrPath + ".json";
}

}  // namespace sim
