// The scripted network the driver steers, and how any client's answers reach a routine.
#include "platform/web/scripted_web_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr double kFrame = World::kFrameSeconds;

class ScriptedWebClientTest : public ::testing::Test {
 protected:
  ScriptedWebClientTest() {
    log.AddSink([this](LogOrigin origin, LogLevel /*level*/, std::string_view line) {
      // The prefix records the origin of a line, so a test can tell engine messages from others by
      // the text alone.
      lines.push_back((origin == LogOrigin::Engine ? "engine: " : "") + std::string(line));
    });
  }
  // Time passes here only through the seconds given to Deliver; no world is involved.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      web.Deliver(kFrame);
    }
  }

  Log log;
  std::vector<std::string> lines;
  ScriptedWebClient web{log};
};

TEST_F(ScriptedWebClientTest, NothingAnswersUntilAReplyIsSetAndThenOnlyAtTheNextDelivery) {
  auto request = web.Get("https://variant.test/check");
  // Ten seconds without a reply set: the scripted client has no timeout of its own that would end
  // the request.
  Frames(600);
  EXPECT_FALSE(request->done());
  web.SetReply(200, 0);
  EXPECT_FALSE(request->done());
  Frames(1);
  ASSERT_TRUE(request->done());
  EXPECT_TRUE(request->answered());
  EXPECT_EQ(request->status(), 200);
  EXPECT_TRUE(request->error().empty());
}

TEST_F(ScriptedWebClientTest, DelayCountsFromTheReplyForPendingRequestsAndFromTheSendForLaterOnes) {
  auto early = web.Get("http://a.test/");
  Frames(60);
  web.SetReply(404, 2);  // at 1 s: the pending request is answered at 3 s
  Frames(30);
  auto late = web.Get("http://a.test/");  // at 1.5 s: answered at 3.5 s
  // 30 + 89 = 119 frames since the reply, one short of its 2 s. The later request went out at
  // frame 90 and is due at 210, which is why the checks below sit at 209 and 210.
  Frames(89);
  EXPECT_FALSE(early->done());
  Frames(1);
  EXPECT_TRUE(early->done());
  EXPECT_EQ(early->status(), 404);
  EXPECT_TRUE(early->answered());
  Frames(29);
  EXPECT_FALSE(late->done());
  Frames(1);
  EXPECT_EQ(late->status(), 404);
}

TEST_F(ScriptedWebClientTest, ANewReplyReplacesTheOneThatWasStillToCome) {
  web.SetReply(200, 10);
  auto request = web.Get("http://a.test/");
  Frames(60);
  // The pending request was due with 200 at 10 s. The new reply replaces both the status and the
  // wait, so the next frame delivers 500.
  web.SetReply(500, 0);
  Frames(1);
  ASSERT_TRUE(request->done());
  EXPECT_EQ(request->status(), 500);
}

TEST_F(ScriptedWebClientTest, CodeZeroFailsWithoutAnAnswerAndTheLineNeverNamesTheAddress) {
  web.SetReply(0, 0);
  auto request = web.Get("https://secret-endpoint.test/check");
  Frames(1);
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->answered());
  EXPECT_EQ(request->status(), 0);
  EXPECT_FALSE(request->error().empty());
  ASSERT_EQ(lines.size(), 1U);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  EXPECT_EQ(lines[0].rfind("engine: web:", 0), 0U) << lines[0];
  EXPECT_EQ(lines[0].find("secret-endpoint"), std::string::npos);
}

TEST_F(ScriptedWebClientTest, ADroppedRequestIsForgottenWhenItsAnswerComes) {
  // The caller's pointer is dropped at once, yet the client keeps counting the request until its
  // answer falls due.
  web.Get("http://a.test/").reset();
  EXPECT_EQ(web.pendingCount(), 1U);
  web.SetReply(200, 0);
  Frames(1);
  EXPECT_EQ(web.pendingCount(), 0U);
  EXPECT_TRUE(lines.empty());
}

// A component that asks once and notes the frame in which its routine saw the answer.
class Asker : public Component {
 public:
  Routine Ask(WebClient& web) {
    // The shared pointer lives in the coroutine's frame, so the request stays alive while the
    // routine is suspended and is released when the routine is destroyed.
    std::shared_ptr<WebRequest> request = web.Get("http://a.test/");
    co_await WaitForAnswer(*request);
    answeredAt = static_cast<int>(world().frameCount());
    status = request->status();
  }
  int answeredAt = -1;
  int status = -1;
};

class WebRoutineTest : public ::testing::Test {
 protected:
  // The types must be registered before components are added. The pump joins the world's frame, so
  // RunFrame alone delivers answers and the tests need no Deliver call.
  WebRoutineTest() {
    RegisterPlatformTypes(registry);
    Register<Asker>(registry, "Asker");
    world.AddSystem(SystemPhase::Triggers, &pump);
    object = world.CreateObject("asker");
    asker = world.AddComponent<Asker>(*object);
    world.Activate(*object);
    world.RunStartPhase();
  }

  TypeRegistry registry;
  Log log;
  // The client and the pump are declared before the world and so outlive it; the world holds a
  // pointer to the pump, and its routines may hold requests.
  ScriptedWebClient web{log};
  WebPump pump{web};
  World world{registry, log};
  GameObject* object = nullptr;
  Asker* asker = nullptr;
};

TEST_F(WebRoutineTest, TheRoutineResumesOnTheMainThreadInTheFrameTheAnswerArrives) {
  world.StartRoutine(*asker, asker->Ask(web));  // before the first frame, like a start hook
  web.SetReply(204, 0.5);
  // 0.5 s is 30 frames, so 29 must not be enough. Seeing exactly 30 afterwards shows that delivery
  // and resumption share a frame.
  for (int i = 0; i < 29; ++i) {
    world.RunFrame();
  }
  EXPECT_EQ(asker->answeredAt, -1);
  world.RunFrame();
  EXPECT_EQ(asker->answeredAt, 30);
  EXPECT_EQ(asker->status, 204);
}

TEST_F(WebRoutineTest, AnAnswerForARoutineThatWasStoppedGoesNowhere) {
  world.StartRoutine(*asker, asker->Ask(web));
  world.RunFrame();
  object->SetActive(false);  // stops the routine, which drops its request
  web.SetReply(200, 0);
  world.RunFrame();
  EXPECT_EQ(asker->answeredAt, -1);
  // The client has let go of the request as well, although no routine was left to take the answer.
  EXPECT_EQ(web.pendingCount(), 0U);
}

}  // namespace
}  // namespace platform
