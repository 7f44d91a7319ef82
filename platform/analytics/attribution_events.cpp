#include "platform/analytics/attribution_events.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/clock.h"

namespace platform {

namespace {
AttributionEvents* installed = nullptr;
}  // namespace

AttributionEvents::AttributionEvents(std::string logPath, const Clock& clock, Log& log)
    : logPath_(std::move(logPath)), clock_(clock), log_(log) {
  BeginLaunch();
}

void AttributionEvents::BeginLaunch() {
  // Launches of every run share the file, so the id is drawn from the machine, never from the
  // game's seeded random numbers (which would repeat, and whose draws the game must not lose).
  std::random_device device;
  const uint64_t id = (static_cast<uint64_t>(device()) << 32U) ^ device();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
  launchId_ = text;
  sequence_ = 0;
}

AttributionEvents::~AttributionEvents() {
  // A tracker destroyed while still installed must not be reached through TrackEvent afterwards.
  if (installed == this) {
    installed = nullptr;
  }
}

void AttributionEvents::Install(AttributionEvents* tracker) {
  installed = tracker;
}

AttributionEvents* AttributionEvents::Installed() {
  return installed;
}

void AttributionEvents::TrackEvent(const AttributionEvent& event) {
  if (installed != nullptr) {
    installed->Track(event);
  }
}

void AttributionEvents::Track(const AttributionEvent& event) {
  TrackedEvent record;
  record.time = FormatIsoWithOffset(clock_.Now());
  record.launch = launchId_;
  record.sequence = ++sequence_;
  record.token = event.token();
  auto kind = kindByToken_.find(event.token());
  if (kind != kindByToken_.end()) {
    record.kind = kind->second;
  }
  record.params.reserve(event.params().size() * 2);
  for (const auto& [key, value] : event.params()) {
    record.params.push_back(key);
    record.params.push_back(value);
  }
  Append(record);
  tracked_.push_back(std::move(record));
}

Value AttributionEvents::List(std::string_view kind) const {
  Value list = Value::array();
  for (const TrackedEvent& e : tracked_) {
    if (!kind.empty() && e.kind != kind) {
      continue;
    }
    list.push_back(Value{{"kind", e.kind}, {"token", e.token}, {"params", e.params}});
  }
  return list;
}

bool AttributionEvents::OpenFile() {
  if (file_.is_open()) {
    return true;
  }
  const std::filesystem::path path(logPath_);
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  file_.open(path, std::ios::out | std::ios::app);
  return file_.is_open();
}

void AttributionEvents::Append(const TrackedEvent& record) {
  if (logPath_.empty()) {
    return;
  }
  bool written = false;
  if (OpenFile()) {
    // Keys in the order a reader of the file expects them, not sorted.
    nlohmann::ordered_json line;
    line["time"] = record.time;
    line["launch"] = record.launch;
    line["seq"] = record.sequence;
    line["token"] = record.token;
    line["kind"] = record.kind;
    line["params"] = record.params;
    // Invalid UTF-8 in a parameter is replaced rather than thrown on: analytics never stops the game.
    file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    file_.flush();
    written = file_.good();
    if (!written) {
      // Reopen on the next event: the folder may come back.
      file_.close();
      file_.clear();
    }
  }
  if (!written && !writeFailureLogged_) {
    writeFailureLogged_ = true;
    log_.EngineError("analytics: cannot write the event log " + logPath_ + "; events are kept in memory only");
  }
}

}  // namespace platform
