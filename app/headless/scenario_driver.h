#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace app {

class GameSession;

// The scenario driver's command language: one command in, one JSON answer out. Every command is a
// member function taking the words after the command name; the table in the constructor maps names
// to them, so a new engine part brings its command by adding one entry.
class ScenarioDriver {
 public:
  using Words = std::vector<std::string>;
  // Answers keep their keys in the order written, so "ok" always comes first.
  using Answer = nlohmann::ordered_json;

  explicit ScenarioDriver(GameSession& session);

  // Runs one line. Blank and comment lines give no answer (`answered` false).
  Answer RunLine(std::string_view line, bool& answered);
  // Runs one split command; never throws.
  Answer Run(const Words& words);

  static Answer Ok();
  static Answer Fail(const std::string& error);
  static bool IsOk(const Answer& answer);
  // How many whole frames `seconds` asks for: the fewest that pass at least that much game time
  // (0.5 s is 30 frames, not 31, whatever the rounding of 1/60).
  static uint64_t FramesFor(double seconds);
  // One line of JSON; texts that are not valid UTF-8 are repaired rather than refused.
  static std::string Format(const Answer& answer);

 private:
  using Handler = Answer (ScenarioDriver::*)(const Words& args);

  Answer Dispatch(const Words& words);
  // An answer with the current frame, for commands that run frames.
  Answer FrameAnswer() const;
  bool NeedWorld(Answer& failure) const;
  void RunFrames(uint64_t count);

  // Lifecycle and time.
  Answer Launch(const Words& args);
  Answer Frames(const Words& args);
  Answer Seconds(const Words& args);
  Answer Clock(const Words& args);
  Answer QuitGame(const Words& args);
  Answer Relaunch(const Words& args);
  // The store.
  Answer Store(const Words& args);
  // The scene.
  Answer Call(const Words& args);
  Answer Get(const Words& args);
  Answer Set(const Words& args);
  Answer Show(const Words& args);
  Answer Hide(const Words& args);
  Answer ShowOrHide(const Words& args, bool active);
  Answer TextOf(const Words& args);
  Answer Active(const Words& args);
  Answer Press(const Words& args);
  Answer Pointer(const Words& args);
  // Reading back.
  Answer LogLines(const Words& args);
  Answer Expect(const Words& args);
  // The simulated SDKs and what the game played or opened.
  Answer Ads(const Words& args);
  Answer Events(const Words& args);
  Answer Sounds(const Words& args);
  Answer Opened(const Words& args);
  // Engine parts that are not in the game yet.
  Answer NotAvailable(const Words& args);

  GameSession& session_;
  std::map<std::string, Handler, std::less<>> commands_;
  std::string current_;  // the command being run, for messages
  uint64_t lastFrame_ = 0;
};

}  // namespace app
