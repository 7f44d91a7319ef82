#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

// Who wrote a line: the game's own components, or the engine and SDK layer under them.
enum class LogOrigin { Game, Engine };

// The platform log. The game switches it off at start-up for its own lines; the switch mutes game
// lines only. Engine lines (a failed save, a missing template, a reference that does not resolve)
// always reach the sinks, so a fault below the game is never silenced by the game. Game code writes
// an engine line too when what it finds broken is the engine's: a service missing from the world,
// an asset file that cannot be read, a setting that is not there.
class Log {
 public:
  using Sink = std::function<void(LogOrigin, LogLevel, std::string_view)>;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool Enabled() const { return enabled_; }

  // The game's lines, muted by the switch.
  void Info(std::string_view line) { Write(LogOrigin::Game, LogLevel::Info, line); }
  void Error(std::string_view line) { Write(LogOrigin::Game, LogLevel::Error, line); }
  // The engine's lines, never muted.
  void EngineInfo(std::string_view line) { Write(LogOrigin::Engine, LogLevel::Info, line); }
  void EngineError(std::string_view line) { Write(LogOrigin::Engine, LogLevel::Error, line); }
  void Write(LogOrigin origin, LogLevel level, std::string_view line);

  // Sinks receive every line that passed the switch, in order.
  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  void ClearSinks() { sinks_.clear(); }

 private:
  bool enabled_ = true;
  std::vector<Sink> sinks_;
};

}  // namespace platform
