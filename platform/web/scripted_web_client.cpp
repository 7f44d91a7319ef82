/*
 * Answers requests on the game clock: Send queues them, SetReply dates those still pending, and
 * Collect hands over the ones that are due.
 */
#include "platform/web/scripted_web_client.h"

#include <algorithm>

namespace platform {

namespace {
// Timers compare with a little slack so that 180 frames of 1/60 s meet a 3 s delay.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void ScriptedWebClient::SetReply(int status, double afterSeconds) {
  reply_ = Reply{status, afterSeconds};
  // Until this is cleared, Deliver skips Collect.
  SetUnanswerable(false);
  for (InFlight& request : inFlight_) {
    // Set at 10 s with a 3 s delay, even a long-pending request falls due at 13.
    request.due = secondsDelivered() + afterSeconds;
  }
}

void ScriptedWebClient::Send(uint64_t id, const std::string& /*url*/) {
  InFlight request{id, std::nullopt};
  if (reply_) {
    request.due = secondsDelivered() + reply_->afterSeconds;
  }
  inFlight_.push_back(request);
}

void ScriptedWebClient::Collect(std::vector<Answer>& out) {
  const double now = secondsDelivered();
  std::erase_if(inFlight_, [&](const InFlight& request) {
    if (!request.due || *request.due > now + kTimeEpsilon) {
      return false;
    }
    Answer answer;
    answer.id = request.id;
    // A due time implies that reply_ is set; its latest status also answers requests sent under an
    // earlier reply.
    answer.status = reply_->status;
    if (answer.status == 0) {
      answer.error = "no answer (scripted)";
    }
    out.push_back(std::move(answer));
    return true;
  });
}

}  // namespace platform
