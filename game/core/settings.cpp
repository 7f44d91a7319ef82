/*
 * Loads the settings file and turns its JSON into a checked GameSettings. LoadSettings reads the
 * whole file and passes the text to ParseSettings, which tests nesting depth, then JSON form, then
 * each setting in turn. The first problem ends the work with a message, so later faults stay
 * unreported until it is cured. Values gather in a local object that replaces the caller's only
 * when everything has passed.
 */
#include "game/core/settings.h"

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/json_limits.h"
#include "platform/core/value.h"

namespace game {

namespace {

// The event kinds the game sends; each needs its own token.
constexpr std::array<const char*, 7> kEventKinds = {
    "GameLaunch", "DiveEvent", "AdUnavailable", "AdServed", "DeepLinkOpened", "ScratchAllRevealed", "FirstCashTracked"};

bool IsLowerHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsLowerAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}
bool IsAlnum(char c) {
  // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// True when the text has exactly `length` characters and each one satisfies `pred`. The length is
// compared first, so an empty text fails for every length used here.
template <class Pred>
bool AllOf(const std::string& s, size_t length, Pred pred) {
  if (s.size() != length) {
    return false;
  }
  return std::all_of(s.begin(), s.end(), pred);
}

}  // namespace

bool IsHttpAddress(const std::string& text) {
  for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0) {
      const char first = text[scheme.size()];
      if (first == '/' || first == '?' || first == '#') {
        return false;
      }
      // Only the form is tested; the host is not looked up or checked further.
      return std::none_of(text.begin(), text.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0 || std::iscntrl(static_cast<unsigned char>(c)) != 0;
      });
    }
  }
  return false;
}

namespace {

// Errors name the file and the setting, never the value: the values are keys and tokens.
class SettingsReader {
 public:
  // The root value and the error text are held by reference and must outlive the reader; the
  // source name is its own copy.
  SettingsReader(const platform::Value& root, std::string source, std::string& error)
      : root_(root), source_(std::move(source)), error_(error) {}

  bool Text(const char* name, std::string& out) { return TextAt(root_, name, name, out); }

  // `key` is what is looked up in `object`, while `name` is the full name for the message, such as
  // "eventTokens.GameLaunch". `out` is written only on success.
  bool TextAt(const platform::Value& object, const char* key, const std::string& name, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) {
      return Fail(name, "is missing");
    }
    if (!it->is_string()) {
      return Fail(name, "must be a text");
    }
    out = it->get<std::string>();
    return true;
  }

  // Always returns false, so a caller can report and leave in one statement.
  bool Fail(const std::string& name, const char* what) {
    error_ = source_ + ": setting '" + name + "' " + what;
    return false;
  }

  bool FailFile(const char* what) {
    error_ = source_ + ": " + what;
    return false;
  }

 private:
  const platform::Value& root_;
  std::string source_;
  std::string& error_;
};

}  // namespace

bool ParseSettings(const std::string& jsonText, const std::string& source, GameSettings& out, std::string& error) {
  // This runs on the raw text, before the parser is given anything nested too deeply.
  if (const std::string place = platform::JsonTooDeep(jsonText); !place.empty()) {
    error = source + ": " + platform::JsonTooDeepMessage(place);
    return false;
  }
  // No exceptions: a parse failure comes back as a discarded value.
  const platform::Value root = platform::Value::parse(jsonText, nullptr, false);
  // The reader only keeps a reference to the root, so it can be made before the root is known to
  // be an object; lookups wait until after that check.
  SettingsReader reader(root, source, error);
  if (root.is_discarded()) {
    return reader.FailFile("not valid JSON");
  }
  if (!root.is_object()) {
    return reader.FailFile("must hold one JSON object");
  }
  GameSettings s;
  if (!reader.Text("adAppKey", s.adAppKey)) {
    return false;
  }
  if (!AllOf(s.adAppKey, 8, IsLowerHex)) {
    return reader.Fail("adAppKey", "must be 8 lowercase hexadecimal characters");
  }
  if (!reader.Text("attributionDevKey", s.attributionDevKey)) {
    return false;
  }
  if (!AllOf(s.attributionDevKey, 22, IsAlnum)) {
    return reader.Fail("attributionDevKey", "must be 22 letters and digits");
  }
  if (!reader.Text("attributionCallbackObject", s.attributionCallbackObject)) {
    return false;
  }
  if (s.attributionCallbackObject.empty()) {
    return reader.Fail("attributionCallbackObject", "must name a scene object");
  }
  auto tokens = root.find("eventTokens");
  if (tokens == root.end()) {
    return reader.Fail("eventTokens", "is missing");
  }
  if (!tokens->is_object()) {
    return reader.Fail("eventTokens", "must be an object of event kind to token");
  }
  // Every kind in the table must have a well-formed token. Two kinds with the same token are not
  // detected here.
  for (const char* kind : kEventKinds) {
    const std::string name = std::string("eventTokens.") + kind;
    std::string token;
    if (!reader.TextAt(*tokens, kind, name, token)) {
      return false;
    }
    if (!AllOf(token, 6, IsLowerAlnum)) {
      return reader.Fail(name, "must be 6 lowercase letters or digits");
    }
    s.eventTokens[kind] = token;
  }
  // The first loop filled the map with exactly the known kinds, so a key not found in it is
  // unknown. A misspelt kind is normally reported as missing by that loop, before this one runs.
  for (const auto& [kind, value] : tokens->items()) {
    if (s.eventTokens.find(kind) == s.eventTokens.end()) {
      return reader.Fail("eventTokens." + kind, "is not an event kind of the game");
    }
  }
  if (!reader.Text("variantCheckUrl", s.variantCheckUrl)) {
    return false;
  }
  if (!IsHttpAddress(s.variantCheckUrl)) {
    return reader.Fail("variantCheckUrl", "must be an http or https address");
  }
  if (!reader.Text("storeUrl", s.storeUrl)) {
    return false;
  }
  if (!IsHttpAddress(s.storeUrl)) {
    return reader.Fail("storeUrl", "must be an http or https address");
  }
  // An absent switch keeps the struct's default, but one that is present must be a real boolean:
  // "true" in quotes or 1 is refused.
  if (auto toggle = root.find("hiddenToggle"); toggle != root.end()) {
    if (!toggle->is_boolean()) {
      return reader.Fail("hiddenToggle", "must be true or false");
    }
    s.hiddenToggle = toggle->get<bool>();
  }
  if (auto mute = root.find("muteMusic"); mute != root.end()) {
    if (!mute->is_boolean()) {
      return reader.Fail("muteMusic", "must be true or false");
    }
    s.muteMusic = mute->get<bool>();
  }
  // The only write to `out`, which is why a failed check leaves the caller's settings as they
  // were.
  out = std::move(s);
  return true;
}

bool LoadSettings(const std::string& path, GameSettings& out, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": settings file cannot be read";
    return false;
  }
  std::ostringstream content;
  // An empty file passes through as empty text, and the JSON parse then rejects it.
  content << file.rdbuf();
  if (file.bad()) {
    error = path + ": settings file cannot be read";
    return false;
  }
  // The path doubles as the source name, so parse errors point at the file.
  return ParseSettings(content.str(), path, out, error);
}

}  // namespace game
