#include "platform/web/web_client.h"

#include "platform/core/log.h"

namespace platform {

std::shared_ptr<WebRequest> WebClient::Get(std::string_view url) {
  auto request = std::make_shared<WebRequest>(std::string(url));
  const uint64_t id = nextId_++;
  waiting_.emplace(id, request);
  Send(id, request->url());
  return request;
}

void WebClient::DeliverReady() {
  answers_.clear();
  Collect(answers_);
  for (Answer& answer : answers_) {
    auto it = waiting_.find(answer.id);
    if (it == waiting_.end()) {
      continue;
    }
    std::shared_ptr<WebRequest> request = it->second.lock();
    waiting_.erase(it);
    if (request == nullptr) {
      continue;
    }
    // The address is a setting and may say more than a log should: the line names the failure only.
    if (!answer.error.empty()) {
      log_.EngineInfo("web: a GET got no answer: " + answer.error);
    }
    request->Finish(answer.status, std::move(answer.error));
  }
}

void WebPump::Step(World& /*world*/) {
  client_.Deliver(World::kFrameSeconds);
}

}  // namespace platform
