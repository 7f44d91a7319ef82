/*
 * Plays scenario text line by line: each line is split into words, run as a command, answered on
 * standard output and followed by a redraw. Commands that run frames go through the stage, one
 * call a frame, and the others go to the driver. A failed command or a closed window ends the run,
 * and the closed flag lets the caller tell the two apart.
 */
#include "app/window/window_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/common/game_session.h"
#include "app/headless/script_tokens.h"
#include "platform/scene/world.h"

namespace app {

const char* WindowScript::BuiltInDive() {
  return R"(# The built-in dive: the main screen, one dive with the hook steered left and right, the climb.
launch
frames 90
press Canvas/Main/gofish
seconds 2.5
pointer down 540 600
frames 20
pointer move 150 600
frames 50
pointer move 930 600
frames 80
pointer move 540 600
frames 30
pointer up
seconds 25
)";
}

bool WindowScript::RunFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Run(text.str(), path, error);
}

bool WindowScript::Run(std::string_view text, const std::string& name, std::string& error) {
  size_t lineNumber = 0;
  size_t start = 0;
  // The <= lets a text that ends in a newline give one last empty line; the next start is then
  // size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The file is read in binary, so a CRLF line end still has its carriage return here.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    std::vector<std::string> words;
    std::string splitError;
    ScenarioDriver::Answer answer;
    if (!SplitScriptLine(line, words, splitError)) {
      answer = ScenarioDriver::Fail(splitError);
    } else if (words.empty()) {
      // A line without words gets no answer and no redraw, but it has been counted, so line
      // numbers in errors match the script.
      continue;
    } else {
      answer = RunCommand(words);
    }
    std::printf("%s\n", ScenarioDriver::Format(answer).c_str());
    // Flushed after each answer so that a reader on a pipe gets it before the next command runs.
    std::fflush(stdout);
    if (!ScenarioDriver::IsOk(answer)) {
      const auto it = answer.find("error");
      error = name + ":" + std::to_string(lineNumber) + ": " +
              (it != answer.end() && it->is_string() ? it->get<std::string>() : std::string("failed"));
      return false;
    }
    // closed_ is not reset, so a later Run on the same object stops after its first successful
    // command at the latest.
    if (closed_ || !stage_.Redraw()) {
      closed_ = true;
      error = name + ":" + std::to_string(lineNumber) + ": the window was closed";
      return false;
    }
  }
  return true;
}

ScenarioDriver::Answer WindowScript::RunCommand(const std::vector<std::string>& words) {
  const std::string& command = words.front();
  if (command == "screenshot") {
    if (words.size() != 2) {
      return ScenarioDriver::Fail("screenshot takes a file name");
    }
    const std::string path = Unquote(words[1]);
    std::string error;
    if (!stage_.Screenshot(path, error)) {
      return ScenarioDriver::Fail("screenshot: " + error);
    }
    ScenarioDriver::Answer a = ScenarioDriver::Ok();
    a["file"] = path;
    return a;
  }
  // Frames are run here so that the window shows each one; the driver checks everything else, and
  // also answers these when their words are wrong or the game is not running.
  if ((command == "frames" || command == "seconds") && words.size() == 2 && session_.running()) {
    platform::Value v;
    std::string error;
    // The sign is tested before the conversion to uint64_t, which would turn -1 into a huge count.
    if (ParseJsonWord(words[1], v, error) && v.is_number() && v.get<double>() >= 0) {
      // A fractional count such as "frames 2.5" falls through to the driver, while "seconds 2.5"
      // is converted to frames.
      if (command == "frames" && v.is_number_integer()) {
        return RunFrames(v.get<uint64_t>());
      }
      if (command == "seconds") {
        return RunFrames(ScenarioDriver::FramesFor(v.get<double>()));
      }
    }
  }
  return driver_.Run(words);
}

ScenarioDriver::Answer WindowScript::RunFrames(uint64_t count) {
  // The session can stop running before the count is reached; the loop then ends early and the
  // answer is still Ok.
  for (uint64_t i = 0; i < count && session_.running(); ++i) {
    if (!stage_.GameFrame()) {
      closed_ = true;
      return ScenarioDriver::Fail("the window was closed");
    }
  }
  ScenarioDriver::Answer a = ScenarioDriver::Ok();
  const platform::World* world = session_.world();
  a["frame"] = world != nullptr ? world->frameCount() : 0;
  return a;
}

}  // namespace app
