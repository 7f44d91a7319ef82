#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/world.h"
#include "platform/web/web_request.h"

namespace platform {

class Log;

// GET requests as the game sees them, over a real network or a scripted one. Requests run off the
// main thread (or, scripted, nowhere); their answers reach the game only through Deliver, which the
// WebPump calls on the main thread at the start of every frame. So an answer always arrives in a
// frame later than its request, and the game's handlers never run on another thread.
//
// The client outlives the worlds that use it. A request the game has dropped (its routine ended
// with its object) is forgotten when its answer comes.
class WebClient {
 public:
  explicit WebClient(Log& log) : log_(log) {}
  virtual ~WebClient() = default;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Sends a GET to `url`. The request carries no parameters and no body.
  [[nodiscard]] std::shared_ptr<WebRequest> Get(std::string_view url);
  // Main thread: hands finished requests their answers. `frameSeconds` is the game time since the
  // last call.
  void Deliver(double frameSeconds) {
    secondsDelivered_ += frameSeconds;
    // Almost every frame has nothing in flight that could come back, and costs only this test.
    if (!waiting_.empty() && !unanswerable_) {
      DeliverReady();
    }
  }

  // Requests sent and not yet delivered, for tests.
  [[nodiscard]] size_t pendingCount() const { return waiting_.size(); }

 protected:
  struct Answer {
    uint64_t id = 0;
    int status = 0;     // the answer's status code; 0 when none came
    std::string error;  // empty when the answer came in full
  };
  // The backend starts request `id`.
  virtual void Send(uint64_t id, const std::string& url) = 0;
  // The backend adds every answer that is ready to `out`. Called only while requests are waiting
  // and the backend has not said they cannot be answered.
  virtual void Collect(std::vector<Answer>& out) = 0;

  // Game seconds delivered so far: the sum of every Deliver's `frameSeconds`, in order.
  [[nodiscard]] double secondsDelivered() const { return secondsDelivered_; }
  // The backend knows that nothing waiting can be answered (a scripted server that has no reply
  // yet) until it says otherwise, so Deliver need not ask it.
  void SetUnanswerable(bool unanswerable) { unanswerable_ = unanswerable; }

 private:
  void DeliverReady();

  Log& log_;
  double secondsDelivered_ = 0;
  bool unanswerable_ = false;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::weak_ptr<WebRequest>> waiting_;
  std::vector<Answer> answers_;  // reused every frame
};

// Delivers a web client's answers in the first phase of every frame. Add it to a world in the
// Triggers phase; the client must outlive it.
class WebPump final : public WorldSystem {
 public:
  explicit WebPump(WebClient& client) : client_(client) {}
  void Step(World& world) override;

 private:
  WebClient& client_;
};

}  // namespace platform
