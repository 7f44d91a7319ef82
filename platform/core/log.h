#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

// The platform log. The game switches it off at start-up; a switched-off log drops lines before any
// sink sees them, so nothing the game writes afterwards reaches the console, a file or the driver.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool Enabled() const { return enabled_; }

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  // Sinks receive every line that passed the switch, in order.
  void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }
  void ClearSinks() { sinks_.clear(); }

 private:
  bool enabled_ = true;
  std::vector<Sink> sinks_;
};

}  // namespace platform
