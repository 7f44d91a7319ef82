#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/attribution_event.h"
#include "platform/core/value.h"

namespace platform {

class Clock;
class Log;

// An event as it was tracked, for the driver's `events` and for tests.
struct TrackedEvent {
  std::string time;       // local date-time with its UTC offset, "2026-12-23T04:13:00+01:00"
  std::string launch;     // the launch that sent it
  uint64_t sequence = 0;  // 1 for the launch's first event, then one more for each
  std::string token;
  std::string kind;                 // empty when the token is not in the kind table
  std::vector<std::string> params;  // key, value, key, value, ...
};

// The attribution service's event tracker. There is no network behind it: every tracked event is
// appended as one JSON line to the event log file and kept in memory.
//
// Like the service's own client library it is reached statically (TrackEvent), because the game
// sends events from places that hold no world. The session that owns it calls Install once and
// Install(nullptr) before destroying it.
class AttributionEvents {
 public:
  // `logPath` is the JSON-lines file; its folder is created when missing. An empty path keeps the
  // events in memory only.
  AttributionEvents(std::string logPath, const Clock& clock, Log& log);
  ~AttributionEvents();
  AttributionEvents(const AttributionEvents&) = delete;
  AttributionEvents& operator=(const AttributionEvents&) = delete;

  static void Install(AttributionEvents* tracker);
  [[nodiscard]] static AttributionEvents* Installed();
  // Tracks through the installed tracker; with none installed the event goes nowhere.
  static void TrackEvent(const AttributionEvent& event);

  // The service knows events only by token; this table lets each record carry its kind name too.
  // A new start of the application: later events carry a fresh launch id and count from 1 again.
  // A tracker starts its first launch when it is made.
  void BeginLaunch();
  [[nodiscard]] const std::string& launchId() const { return launchId_; }

  void SetKindNames(std::map<std::string, std::string> kindByToken) { kindByToken_ = std::move(kindByToken); }

  void Track(const AttributionEvent& event);

  [[nodiscard]] const std::vector<TrackedEvent>& tracked() const { return tracked_; }
  // The tracked events of one kind (all of them for an empty kind), oldest first, as a list of
  // {"kind", "token", "params"}.
  [[nodiscard]] Value List(std::string_view kind = {}) const;
  // The log the tracker writes its own problems to; callers of TrackEvent use it for theirs.
  [[nodiscard]] Log& log() const { return log_; }

 private:
  void Append(const TrackedEvent& record);
  bool OpenFile();

  std::string logPath_;
  const Clock& clock_;
  Log& log_;
  std::map<std::string, std::string> kindByToken_;
  std::vector<TrackedEvent> tracked_;
  std::string launchId_;
  uint64_t sequence_ = 0;
  std::ofstream file_;
  // A full disk or a read-only folder would otherwise log one line per event.
  bool writeFailureLogged_ = false;
};

}  // namespace platform
