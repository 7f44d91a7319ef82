/*
 * Passes each line to the sinks in the order they were added, unless it is a game line and the
 * switch is off.
 */
#include "platform/core/log.h"

namespace platform {

void Log::Write(LogOrigin origin, LogLevel level, std::string_view line) {
  if (origin == LogOrigin::Game && !enabled_) {
    return;
  }
  for (const Sink& sink : sinks_) {
    sink(origin, level, line);
  }
}

}  // namespace platform
