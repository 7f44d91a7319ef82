#pragma once

#include <optional>
#include <vector>

#include "platform/web/web_client.h"

namespace platform {

// A network that answers as a script says: the driver's `web reply CODE [after S]`. Until the first
// reply is set, requests stay pending, like a server that never answers. A reply answers every
// pending request S game seconds after it is set, and every later request S seconds after it is
// sent; the next reply replaces it for whatever is still pending. Code 0 stands for a request that
// fails without an answer.
class ScriptedWebClient final : public WebClient {
 public:
  explicit ScriptedWebClient(Log& log) : WebClient(log) { SetUnanswerable(true); }

  void SetReply(int status, double afterSeconds);

 protected:
  void Send(uint64_t id, const std::string& url) override;
  void Collect(std::vector<Answer>& out) override;

 private:
  struct Reply {
    int status = 0;
    double afterSeconds = 0;
  };
  struct InFlight {
    uint64_t id = 0;
    std::optional<double> due;  // none until a reply is set
  };

  std::optional<Reply> reply_;
  std::vector<InFlight> inFlight_;
};

}  // namespace platform
