#pragma once

#include <string>
#include <utility>

#include "platform/scene/routine.h"

namespace platform {

// One GET sent by the game. The client fills it in on the main thread, at the start of a frame
// later than the one that sent it; until then it is pending.
class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  [[nodiscard]] const std::string& url() const { return url_; }
  [[nodiscard]] bool done() const { return done_; }
  // The server's answer arrived in full.
  [[nodiscard]] bool answered() const { return done_ && error_.empty(); }
  // The status code of the server's answer, read from its status line; 0 while pending and when no
  // answer came (no connection, a timeout).
  [[nodiscard]] int status() const { return status_; }
  // Why the request failed (connection refused, timed out ...); empty while pending or answered.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  friend class WebClient;
  void Finish(int status, std::string error) {
    done_ = true;
    status_ = status;
    error_ = std::move(error);
  }

  std::string url_;
  bool done_ = false;
  int status_ = 0;
  std::string error_;
};

// Resumes a routine at the end of the frame in which `request` got its answer or failed. The
// routine keeps the request alive (hold its shared_ptr in a local); the wait only borrows it.
inline RoutineAwaiter WaitForAnswer(const WebRequest& request) {
  const WebRequest* pending = &request;
  return WaitUntilEndOfFrame([pending] { return pending->done(); });
}

}  // namespace platform
