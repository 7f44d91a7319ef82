#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/headless/scenario_driver.h"

namespace app {

class GameSession;

// What a script needs from the window it plays in.
class ScriptStage {
 public:
  virtual ~ScriptStage() = default;
  // One displayed frame with one game frame; false once the window has been closed.
  virtual bool GameFrame() = 0;
  // Shows the scene as it is, without a game frame (between commands); false once closed.
  virtual bool Redraw() = 0;
  // Draws the scene and saves the picture as a PNG.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

// Plays a scenario in the window: the driver's command language, answered line by line on standard
// output like the driver does, plus `screenshot FILE`. The commands that run frames (`frames`,
// `seconds`) show every frame as it runs; everything else is the driver's.
class WindowScript {
 public:
  WindowScript(GameSession& session, ScenarioDriver& driver, ScriptStage& stage)
      : session_(session), driver_(driver), stage_(stage) {}

  // Runs every line in order. False at the first failed command, with `error` naming the script's
  // line ("dive.scn:12: ..."), or when the window is closed.
  bool Run(std::string_view text, const std::string& name, std::string& error);
  bool RunFile(const std::string& path, std::string& error);
  // One command, as the driver would answer it.
  ScenarioDriver::Answer RunCommand(const std::vector<std::string>& words);

  [[nodiscard]] bool closed() const { return closed_; }

  // A short dive: launch, start, steer the hook from side to side, and the climb back up.
  static const char* BuiltInDive();

 private:
  ScenarioDriver::Answer RunFrames(uint64_t count);

  GameSession& session_;
  ScenarioDriver& driver_;
  ScriptStage& stage_;
  bool closed_ = false;
};

}  // namespace app
