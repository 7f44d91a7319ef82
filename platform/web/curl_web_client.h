#pragma once

#include <memory>
#include <vector>

#include "platform/web/web_client.h"

namespace platform {

// The real network, over libcurl. One worker thread runs every transfer; the main thread only hands
// it addresses and collects status codes. Certificates and host names are checked, only http and
// https are spoken (redirects included), and every transfer ends within its connect and total
// timeouts, so a hung server never holds a request for long. Destroying the client aborts what is
// still in flight and joins the worker at once.
class CurlWebClient final : public WebClient {
 public:
  struct Timeouts {
    long connectMs = 5000;
    long totalMs = 10000;
  };

  CurlWebClient(Log& log, Timeouts timeouts);
  explicit CurlWebClient(Log& log) : CurlWebClient(log, Timeouts{}) {}
  ~CurlWebClient() override;

 protected:
  void Send(uint64_t id, const std::string& url) override;
  void Collect(std::vector<Answer>& out) override;

 private:
  class Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
