#include "platform/web/curl_web_client.h"

#include <curl/curl.h>

#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// The body is not wanted: only the status line matters. Taking the bytes keeps the transfer going.
size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*user*/) {
  return size * count;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Owns the multi handle and the thread that drives it. The main thread touches only the two queues,
// under the mutex, and wakes the worker when it adds to them.
class CurlWebClient::Worker {
 public:
  explicit Worker(Timeouts timeouts) : timeouts_(timeouts), multi_(curl_multi_init()) {
    thread_ = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& [easy, id] : running_) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
  }

  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Submit(uint64_t id, std::string url) {
    {
      const std::lock_guard lock(mutex_);
      submitted_.emplace_back(id, std::move(url));
    }
    curl_multi_wakeup(multi_);
  }

  void TakeFinished(std::vector<Answer>& out) {
    const std::lock_guard lock(mutex_);
    for (Answer& answer : finished_) {
      out.push_back(std::move(answer));
    }
    finished_.clear();
  }

 private:
  void Run() {
    std::vector<std::pair<uint64_t, std::string>> incoming;
    for (;;) {
      {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
          return;
        }
        incoming.swap(submitted_);
      }
      for (auto& [id, url] : incoming) {
        Start(id, url);
      }
      incoming.clear();
      int stillRunning = 0;
      curl_multi_perform(multi_, &stillRunning);
      CollectDone();
      // Sleeps until a socket is ready, a timeout of curl's falls due, or the main thread wakes it.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void Start(uint64_t id, const std::string& url) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
      Finish(id, 0, "the transfer could not be set up");
      return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeouts_.totalMs);
    // Signals are no way to time out a transfer on a thread of its own.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Hookcaster");
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      Finish(id, 0, "the transfer could not be started");
      return;
    }
    running_.emplace(easy, id);
  }

  void CollectDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) {
        continue;
      }
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      // The status comes from the answer itself; curl's result says only whether it came in full.
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      const auto it = running_.find(easy);
      const uint64_t id = it != running_.end() ? it->second : 0;
      if (it != running_.end()) {
        running_.erase(it);
      }
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
      Finish(id, static_cast<int>(status), result == CURLE_OK ? std::string() : curl_easy_strerror(result));
    }
  }

  void Finish(uint64_t id, int status, std::string error) {
    Answer answer;
    answer.id = id;
    answer.status = status;
    answer.error = std::move(error);
    const std::lock_guard lock(mutex_);
    finished_.push_back(std::move(answer));
  }

  const Timeouts timeouts_;
  CURLM* const multi_;
  std::thread thread_;
  std::unordered_map<CURL*, uint64_t> running_;  // worker thread only
  std::mutex mutex_;
  bool stopping_ = false;                                    // under mutex_
  std::vector<std::pair<uint64_t, std::string>> submitted_;  // under mutex_
  std::vector<Answer> finished_;                             // under mutex_
};

CurlWebClient::CurlWebClient(Log& log, Timeouts timeouts) : WebClient(log) {
  InitCurlOnce();
  worker_ = std::make_unique<Worker>(timeouts);
}

CurlWebClient::~CurlWebClient() = default;

void CurlWebClient::Send(uint64_t id, const std::string& url) {
  worker_->Submit(id, url);
}

void CurlWebClient::Collect(std::vector<Answer>& out) {
  worker_->TakeFinished(out);
}

}  // namespace platform
