// The real network client against a small HTTP server on loopback that the test runs itself.
#include "platform/web/curl_web_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

// Answers "/ok" with 200, "/moved" with a redirect to "/ok", "/hang" never, anything else 404.
class LoopbackServer {
 public:
  // Binding to port 0 lets the system pick a free port, which is then read back for Url. The
  // socket listens before the thread starts, so a client that connects right after construction is
  // queued, not refused.
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address = Loopback(0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    port_ = PortOf(listener_);
    // Started last, in the constructor body, when the members Serve uses are already initialised,
    // including those declared after thread_.
    thread_ = std::thread([this] { Serve(); });
  }
  // The join must come before the sockets are closed: until then the server thread may still poll
  // the listener or add to held_. The wait is short because Serve looks at stop_ again after each
  // poll.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
    for (int held : held_) {
      ::close(held);
    }
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Reads the atomic counter instead of the size of held_, because the test calls this while the
  // server thread may be adding to the vector.
  [[nodiscard]] int heldConnections() const { return heldCount_; }

  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order; PortOf turns the port back.
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  static int PortOf(int socket) {
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.sin_port);
  }

 private:
  // Connections are handled one after the other on a single thread. A request for "/hang" is only
  // set aside, so it doesn't keep later ones from being answered.
  void Serve() {
    while (!stop_) {
      pollfd ready{listener_, POLLIN, 0};
      // The 20 ms limit lets the loop notice stop_ even when no client connects.
      if (::poll(&ready, 1, 20) <= 0) {
        continue;
      }
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) {
        continue;
      }
      const std::string path = ReadPath(connection);
      if (path == "/hang") {
        // The socket stays open with nothing written, so the client sees neither an answer nor a
        // closed connection and has to end the wait itself.
        held_.push_back(connection);
        ++heldCount_;
        continue;
      }
      std::string head;
      if (path == "/ok") {
        head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
      } else if (path == "/moved") {
        head = "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 0\r\n";
      } else {
        head = "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n";
      }
      // The body must match the Content-Length chosen above: two bytes of "ok", or none for the
      // redirect. Since each answer closes its connection, following the redirect means connecting
      // again.
      const std::string response = head + "Connection: close\r\n\r\n" + (path == "/moved" ? "" : "ok");
      (void)!::write(connection, response.data(), response.size());
      ::close(connection);
    }
  }

  // The path of the request line, once the whole head has come.
  static std::string ReadPath(int connection) {
    std::string request;
    char buffer[1024];
    // The head may arrive in pieces, so reading goes on until the blank line that ends it. A
    // second of silence, a closed connection or an error stops it early, and whatever has come is
    // parsed.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd ready{connection, POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) {
        break;
      }
      const ssize_t n = ::read(connection, buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      request.append(buffer, static_cast<size_t>(n));
    }
    // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, so the path is the 3 characters from 4.
    // Without two spaces the result is empty, which Serve answers with 404.
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    return start == std::string::npos || end == std::string::npos ? std::string()
                                                                  : request.substr(start + 1, end - start - 1);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;  // server thread only, until it is joined
  std::atomic<int> heldCount_{0};
};

class CurlWebClientTest : public ::testing::Test {
 protected:
  CurlWebClientTest() {
    log.AddSink([this](LogOrigin /*origin*/, LogLevel /*level*/, std::string_view line) { lines.emplace_back(line); });
  }

  // Runs frames, as the game would, until the request is done; gives up after a while so that a
  // broken client fails the test instead of hanging it.
  static void RunUntilDone(WebClient& web, const WebRequest& request) {
    // The steady clock is used because adjustments of the system time don't move it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
      // Answers reach the request through Deliver, called on this thread. The short sleep leaves
      // the server and the transfer real time to make progress between calls.
      web.Deliver(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  Log log;
  std::vector<std::string> lines;
  // Clients are locals of the tests, so they are gone before the server is stopped and its sockets
  // are closed.
  LoopbackServer server;
};

TEST_F(CurlWebClientTest, StatusComesFromTheAnswerWhateverItIs) {
  CurlWebClient web(log, {2000, 5000});
  struct Case {
    const char* path;
    int status;
  };
  // A redirect is followed: what counts is the status of the answer at the end of it.
  for (const Case& c : {Case{"/ok", 200}, Case{"/nothing-here", 404}, Case{"/moved", 200}}) {
    auto request = web.Get(server.Url(c.path));
    EXPECT_FALSE(request->done()) << "an answer is never there before a frame has passed";
    RunUntilDone(web, *request);
    ASSERT_TRUE(request->done()) << c.path;
    // A 404 counts as answered too: the flag tells whether a response came, not whether it was a
    // good one.
    EXPECT_TRUE(request->answered()) << c.path << ": " << request->error();
    EXPECT_EQ(request->status(), c.status) << c.path;
  }
  // None of the three statuses is worth a log line, not even the 404.
  EXPECT_TRUE(lines.empty());
}

TEST_F(CurlWebClientTest, AClosedPortFailsWithoutAStatus) {
  // Finds a port that refuses connections: the system assigns a free one, its number is noted, and
  // the socket is closed without ever having listened.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackServer::Loopback(0);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  const int closedPort = LoopbackServer::PortOf(probe);
  ::close(probe);  // nothing listens there now

  CurlWebClient web(log, {2000, 5000});
  auto request = web.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/ok");
  RunUntilDone(web, *request);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->answered());
  // Status 0 stands for no HTTP response, so it must be read together with answered().
  EXPECT_EQ(request->status(), 0);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].find("127.0.0.1"), std::string::npos) << "the line names no address: " << lines[0];
}

TEST_F(CurlWebClientTest, AServerThatNeverAnswersEndsAtTheTotalTimeout) {
  // The second value is the limit for the whole transfer in milliseconds. At 300 the hung request
  // ends soon, far inside the 20 s that RunUntilDone allows.
  CurlWebClient web(log, {2000, 300});
  // Sent first on purpose, so the request for "/ok" has to finish while this one is still open.
  auto hung = web.Get(server.Url("/hang"));
  auto ok = web.Get(server.Url("/ok"));
  RunUntilDone(web, *ok);
  EXPECT_EQ(ok->status(), 200) << "a hung request holds up no other";
  RunUntilDone(web, *hung);
  ASSERT_TRUE(hung->done());
  EXPECT_FALSE(hung->answered());
  EXPECT_EQ(hung->status(), 0);
}

TEST_F(CurlWebClientTest, DestroyingTheClientAbortsWhatIsInFlightAtOnce) {
  // Both limits are a minute, so a timeout cannot be what ends the transfer during the test.
  auto web = std::make_unique<CurlWebClient>(log, CurlWebClient::Timeouts{60000, 60000});
  auto hung = web->Get(server.Url("/hang"));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits until the server has read the request. Destroying the client earlier might only cover a
  // transfer that had not begun.
  while (server.heldConnections() == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(server.heldConnections(), 1);
  web.reset();  // would wait out the minute if the worker were not woken and the transfer aborted
  // The request outlives its client and stays unfinished: an abort by destruction is not reported
  // as a failure.
  EXPECT_FALSE(hung->done());
}

}  // namespace
}  // namespace platform
