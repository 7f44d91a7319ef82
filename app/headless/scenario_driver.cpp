/*
 * Turns a line of text into a JSON answer by running one command against the session. RunLine
 * splits the line, Run catches whatever is thrown, and Dispatch looks the first word up in the
 * table and calls its handler with the rest. A failed command is an ordinary answer with "ok"
 * false. Two members carry over between commands: the running command's name for messages, and the
 * last frame seen, which answers once the world is gone. expect goes back into Dispatch to run the
 * command it checks.
 */
#include "app/headless/scenario_driver.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "app/common/game_session.h"
#include "app/headless/script_tokens.h"
#include "app/headless/value_compare.h"
#include "platform/scene/field_traits.h"

namespace app {

namespace {
// "90s", "150m", "5h", "2d" (a plain number is seconds) to seconds.
bool ParseDuration(const std::string& text, double& seconds) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  // strtod stops at the first character that is not part of the number, and the rest is the unit:
  // "150m" gives 150 and "m", so 9000 seconds.
  const double amount = std::strtod(text.c_str(), &end);
  const std::string unit(end);
  // No number at all leaves `end` at the start; "inf", "nan" and an overflowing "1e999" are caught
  // by the finite check.
  if (end == text.c_str() || !std::isfinite(amount)) {
    return false;
  }
  double scale = 0;
  if (unit.empty() || unit == "s") {
    scale = 1;
  } else if (unit == "m") {
    scale = 60;
  } else if (unit == "h") {
    scale = 3600;
  } else if (unit == "d") {
    scale = 86400;
  } else {
    return false;
  }
  seconds = amount * scale;
  return true;
}

bool ParseCount(const std::string& word, uint64_t& out) {
  platform::Value v;
  std::string ignored;
  // A count must be written as an integer, so 2.0 is refused. Values above the signed 64-bit range
  // turn negative in the conversion and are refused too.
  if (!ParseJsonWord(word, v, ignored) || !v.is_number_integer() || v.get<int64_t>() < 0) {
    return false;
  }
  out = v.get<uint64_t>();
  return true;
}
}  // namespace

ScenarioDriver::ScenarioDriver(GameSession& session) : session_(session) {
  commands_ = {
      {"launch", &ScenarioDriver::Launch},
      {"frames", &ScenarioDriver::Frames},
      {"seconds", &ScenarioDriver::Seconds},
      {"clock", &ScenarioDriver::Clock},
      {"call", &ScenarioDriver::Call},
      {"get", &ScenarioDriver::Get},
      {"set", &ScenarioDriver::Set},
      {"show", &ScenarioDriver::Show},
      {"hide", &ScenarioDriver::Hide},
      {"store", &ScenarioDriver::Store},
      {"text", &ScenarioDriver::TextOf},
      {"active", &ScenarioDriver::Active},
      {"press", &ScenarioDriver::Press},
      {"pointer", &ScenarioDriver::Pointer},
      {"log", &ScenarioDriver::LogLines},
      {"quit", &ScenarioDriver::QuitGame},
      {"relaunch", &ScenarioDriver::Relaunch},
      {"expect", &ScenarioDriver::Expect},
      {"ads", &ScenarioDriver::Ads},
      {"events", &ScenarioDriver::Events},
      {"sounds", &ScenarioDriver::Sounds},
      {"opened", &ScenarioDriver::Opened},
      // The web and the deep-link bridge answer here until their engine parts exist.
      {"web", &ScenarioDriver::NotAvailable},
      {"deeplink", &ScenarioDriver::NotAvailable},
  };
}

ScenarioDriver::Answer ScenarioDriver::Ok() {
  return {{"ok", true}};
}

ScenarioDriver::Answer ScenarioDriver::Fail(const std::string& error) {
  return {{"ok", false}, {"error", error}};
}

bool ScenarioDriver::IsOk(const Answer& answer) {
  const auto it = answer.find("ok");
  return it != answer.end() && it->is_boolean() && it->get<bool>();
}

uint64_t ScenarioDriver::FramesFor(double seconds) {
  // The slack absorbs the rounding of 1/60, so 0.5 s stays 30 frames.
  const double frames = std::ceil(seconds / platform::World::kFrameSeconds - 1e-6);
  // Negative input is held at zero, since converting a negative double to an unsigned type is
  // undefined. A remainder rounds up: 0.51 s is 30.6 frames, so 31.
  return static_cast<uint64_t>(std::max(frames, 0.0));
}

std::string ScenarioDriver::Format(const Answer& answer) {
  return answer.dump(-1, ' ', false, Answer::error_handler_t::replace);
}

ScenarioDriver::Answer ScenarioDriver::RunLine(std::string_view line, bool& answered) {
  Words words;
  std::string error;
  answered = true;
  if (!SplitScriptLine(line, words, error)) {
    return Fail(error);
  }
  if (words.empty()) {
    answered = false;
    return nullptr;
  }
  return Run(words);
}

// `words` must hold at least a command name, since even the failure messages read its front.
ScenarioDriver::Answer ScenarioDriver::Run(const Words& words) {
  // Nothing a scenario writes may take the driver down: a throw anywhere below ends as an answer.
  try {
    return Dispatch(words);
  } catch (const std::exception& e) {
    return Fail(words.front() + ": " + e.what());
  } catch (...) {
    return Fail(words.front() + ": failed");
  }
}

ScenarioDriver::Answer ScenarioDriver::Dispatch(const Words& words) {
  const auto it = commands_.find(words.front());
  if (it == commands_.end()) {
    return Fail("unknown command '" + words.front() + "'");
  }
  current_ = words.front();
  const Words args(words.begin() + 1, words.end());
  return (this->*(it->second))(args);
}

ScenarioDriver::Answer ScenarioDriver::FrameAnswer() const {
  Answer a = Ok();
  const platform::World* world = session_.world();
  // After a quit there is no world to ask, so the remembered count stands in. It does not include
  // the frame in which the game quit.
  a["frame"] = world != nullptr ? world->frameCount() : lastFrame_;
  return a;
}

bool ScenarioDriver::NeedWorld(Answer& failure) const {
  if (session_.running()) {
    return true;
  }
  failure = Fail(current_ + ": the game is not running (launch first)");
  return false;
}

void ScenarioDriver::RunFrames(uint64_t count) {
  // The game may quit during a frame; the remaining count is then dropped and the command still
  // succeeds.
  for (uint64_t i = 0; i < count && session_.running(); ++i) {
    session_.RunFrame();
    if (platform::World* world = session_.world()) {
      lastFrame_ = world->frameCount();
    }
  }
}

ScenarioDriver::Answer ScenarioDriver::Launch(const Words& args) {
  if (!args.empty()) {
    return Fail("launch takes no arguments");
  }
  std::string error;
  if (!session_.Launch(error)) {
    return Fail("launch: " + error);
  }
  lastFrame_ = 0;
  return FrameAnswer();
}

ScenarioDriver::Answer ScenarioDriver::Frames(const Words& args) {
  uint64_t count = 0;
  if (args.size() != 1 || !ParseCount(args[0], count)) {
    return Fail("frames takes a count of frames");
  }
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  RunFrames(count);
  return FrameAnswer();
}

ScenarioDriver::Answer ScenarioDriver::Seconds(const Words& args) {
  platform::Value v;
  std::string error;
  if (args.size() != 1 || !ParseJsonWord(args[0], v, error) || !v.is_number() || v.get<double>() < 0) {
    return Fail("seconds takes a number of game seconds");
  }
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  RunFrames(FramesFor(v.get<double>()));
  return FrameAnswer();
}

ScenarioDriver::Answer ScenarioDriver::Clock(const Words& args) {
  // The clock belongs to the session, so a scenario can move it with no game running, for example
  // between a quit and the next launch. Neither form runs frames.
  platform::ManualClock* clock = session_.manualClock();
  if (clock == nullptr) {
    return Fail("clock: this session runs on the machine's clock");
  }
  if (args.size() == 2 && args[0] == "set") {
    platform::LocalTime t;
    if (!platform::ParseIsoLocal(Unquote(args[1]), t)) {
      return Fail("clock set takes a date-time like 2026-01-01T09:30:00");
    }
    clock->Set(t);
  } else if (args.size() == 2 && args[0] == "advance") {
    double seconds = 0;
    if (!ParseDuration(Unquote(args[1]), seconds)) {
      return Fail("clock advance takes a duration like 90s, 150m, 5h or 2d");
    }
    clock->AdvanceSeconds(seconds);
  } else {
    return Fail("clock set T | clock advance D");
  }
  Answer a = Ok();
  // The key is "clock", so expect, which reads "value" or "hit", cannot check this command.
  a["clock"] = platform::FormatIsoLocal(clock->Now());
  return a;
}

ScenarioDriver::Answer ScenarioDriver::QuitGame(const Words& args) {
  if (!args.empty()) {
    return Fail("quit takes no arguments");
  }
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  session_.Quit();
  return Ok();
}

ScenarioDriver::Answer ScenarioDriver::Relaunch(const Words& args) {
  if (!args.empty()) {
    return Fail("relaunch takes no arguments");
  }
  std::string error;
  // Needs no running game: the session skips the quit then, and this acts as a launch. If the new
  // launch fails, the old world is already gone.
  if (!session_.Relaunch(error)) {
    return Fail("relaunch: " + error);
  }
  lastFrame_ = 0;
  return FrameAnswer();
}

ScenarioDriver::Answer ScenarioDriver::Store(const Words& args) {
  // Works on the session's store with or without a world, so a profile can be prepared before the
  // launch.
  platform::KeyValueStore* store = session_.store();
  if (store == nullptr) {
    return Fail("store: no store is open");
  }
  if (args.size() == 2 && args[0] == "get") {
    const std::string key = Unquote(args[1]);
    Answer a = Ok();
    // The type is asked first because the getters' fallbacks, 0 and empty text, would look like
    // stored values.
    const std::optional<platform::StoredType> type = store->TypeOf(key);
    if (!type) {
      // A null value is still a value, so expect can be used on a missing key.
      a["absent"] = true;
      a["value"] = nullptr;
    } else if (*type == platform::StoredType::Int) {
      a["type"] = "int";
      a["value"] = store->GetInt(key, 0);
    } else if (*type == platform::StoredType::Float) {
      a["type"] = "float";
      a["value"] = platform::FloatValue(store->GetFloat(key, 0));
    } else {
      a["type"] = "text";
      a["value"] = store->GetText(key, "");
    }
    return a;
  }
  if (args.size() == 4 && args[0] == "set") {
    const std::string key = Unquote(args[1]);
    platform::Value v;
    std::string error;
    if (!ParseJsonWord(args[3], v, error)) {
      return Fail("store set: " + error);
    }
    platform::FieldContext ctx;
    if (args[2] == "int") {
      int i = 0;
      if (!platform::FieldTraits<int>::FromValue(v, i, ctx)) {
        return Fail("store set: " + ctx.error);
      }
      store->SetInt(key, i);
    } else if (args[2] == "float") {
      if (!v.is_number()) {
        return Fail("store set: a float takes a number, got " + args[3]);
      }
      // Whole numbers such as 3 pass as well. The value is narrowed to single precision before it
      // is stored.
      store->SetFloat(key, v.get<float>());
    } else if (args[2] == "text") {
      if (!v.is_string()) {
        return Fail("store set: a text goes in double quotes, got " + args[3]);
      }
      store->SetText(key, v.get<std::string>());
    } else {
      return Fail("store set: the type is int, float or text, not '" + args[2] + "'");
    }
    return Ok();
  }
  return Fail("store get KEY | store set KEY int|float|text V");
}

ScenarioDriver::Answer ScenarioDriver::LogLines(const Words& args) {
  if (!args.empty()) {
    return Fail("log takes no arguments");
  }
  Answer a = Ok();
  // Reading empties the collector: a second log answers only what came in between, and an expect
  // on log uses the lines up as well.
  a["value"] = session_.TakeLogLines();
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Expect(const Words& args) {
  // Read from the end: the last word is the value, the one before it the operator and the rest the
  // command. "expect store get coins >= 10" runs "store get coins" and compares with 10. The size
  // check comes first, as it keeps the index from wrapping and leaves the command at least one
  // word.
  if (args.size() < 3 || !IsCompareOperator(args[args.size() - 2])) {
    return Fail("expect CMD OP V, with OP one of = != < <= > >= ~");
  }
  const std::string& op = args[args.size() - 2];
  platform::Value expected;
  std::string error;
  if (!ParseJsonWord(args.back(), expected, error)) {
    return Fail("expect: " + error);
  }
  const Words command(args.begin(), args.end() - 2);
  if (command.front() == "expect") {
    return Fail("expect: an expect cannot check another expect");
  }
  std::string shown;
  for (const std::string& w : command) {
    shown += (shown.empty() ? "" : " ") + w;
  }
  // Dispatch rather than Run: a throw travels to the Run around this expect. Dispatch changed
  // `current_` to the inner command, so it is put back for messages.
  Answer answer = Dispatch(command);
  current_ = "expect";
  if (!IsOk(answer)) {
    return answer;
  }
  // A press answers what it hit rather than a value; that is what a scenario checks of it.
  const char* key = answer.contains("value") ? "value" : (answer.contains("hit") ? "hit" : nullptr);
  if (key == nullptr) {
    return Fail("expect: '" + shown + "' answers no value");
  }
  const platform::Value actual = answer[key];
  bool holds = false;
  // A false return means the two values cannot be compared with this operator; a comparison that
  // was made and failed leaves `holds` false instead.
  if (!CompareValues(actual, op, expected, holds, error)) {
    Answer a = Fail("expect " + shown + ": " + error);
    a["value"] = actual;
    return a;
  }
  if (!holds) {
    Answer a = Fail("expected " + shown + " " + op + " " + Format(expected) + ", got " + Format(actual));
    a["value"] = actual;
    return a;
  }
  Answer a = Ok();
  a["value"] = actual;
  return a;
}

ScenarioDriver::Answer ScenarioDriver::NotAvailable(const Words& /*args*/) {
  // `current_` lets one handler serve several commands: web answers "web: not available yet".
  return Fail(current_ + ": not available yet");
}

}  // namespace app
