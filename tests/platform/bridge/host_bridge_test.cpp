// The host bridge: host classes by name, and the host's calls reaching a named scene object in the
// first phase of the next frame. The deep-link class keeps a link until the game asks for it.
#include "platform/bridge/host_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bridge/deep_link_host.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Notes each link together with the number of the frame it arrived in, so "x@2" means that x came
// during frame 2.
class LinkReceiver : public Component {
 public:
  void ReceiveURI(std::string uri) { received.push_back(uri + "@" + std::to_string(world().frameCount())); }
  std::vector<std::string> received;
};

class HostBridgeTest : public ::testing::Test {
 protected:
  HostBridgeTest() {
    RegisterPlatformTypes(registry);
    Register<LinkReceiver>(registry, "LinkReceiver").Op("ReceiveURI", &LinkReceiver::ReceiveURI);
    log.AddSink([this](LogOrigin origin, LogLevel /*level*/, std::string_view line) {
      // Only engine lines get the prefix, so the check for it later also proves where a line came
      // from.
      lines.push_back((origin == LogOrigin::Engine ? "engine: " : "") + std::string(line));
    });
    bridge.AddClass(DeepLinkHost::kClassName, &deepLinks);
    // The pump is what hands queued messages to scene objects, so nothing arrives unless the world
    // runs a frame.
    world.AddSystem(SystemPhase::Triggers, &pump);
    GameObject* holder = world.CreateObject("Holder");
    // The receiver sits below another object, so delivery by its bare name has to work for a
    // nested object too.
    GameObject* object = world.CreateObject("DeepLink", holder);
    receiver = world.AddComponent<LinkReceiver>(*object);
    world.Activate(*holder);
    // Does not count as a frame: the first RunFrame in a test is frame 1.
    world.RunStartPhase();
  }

  // What the game does at start-up: create the host class and name its receiver.
  bool Start(const std::string& objectName) {
    HostClass* host = bridge.CreateClass(DeepLinkHost::kClassName);
    // An unknown class gives false here instead of a call through a null pointer.
    return host != nullptr && host->CallStatic("start", {objectName});
  }

  TypeRegistry registry;
  Log log;
  std::vector<std::string> lines;
  // The order of these members matters: the bridge takes the log, and the link class and the pump
  // take the bridge, so each must be constructed after what it refers to.
  HostBridge bridge{log};
  DeepLinkHost deepLinks{bridge};
  HostBridgePump pump{bridge};
  World world{registry, log};
  LinkReceiver* receiver = nullptr;
};

TEST_F(HostBridgeTest, ALinkThatOpenedTheAppWaitsForStartAndArrivesOnceInTheNextFrame) {
  deepLinks.Open("hookcaster://open?from=mail");
  // Frame 1 passes with no receiver named, and the link is held back without being lost.
  world.RunFrame();
  EXPECT_TRUE(receiver->received.empty());
  ASSERT_TRUE(Start("DeepLink"));
  EXPECT_TRUE(receiver->received.empty()) << "the call back comes in a frame, not inside start";
  world.RunFrame();
  // Frame 2 delivers the link, hence the "@2" below; frame 3 shows that it is not delivered again.
  world.RunFrame();
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"hookcaster://open?from=mail@2"}));
}

TEST_F(HostBridgeTest, LinksAfterStartArriveAsTheyComeAnEmptyOneToo) {
  ASSERT_TRUE(Start("DeepLink"));
  // An empty link is still a message. It arrives as "@1", ahead of the second link and in the same
  // frame.
  deepLinks.Open("");
  deepLinks.Open("hookcaster://b");
  world.RunFrame();
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"@1", "hookcaster://b@1"}));
}

TEST_F(HostBridgeTest, AQuitForgetsTheReceiverAndDropsWhatWasNotDelivered) {
  ASSERT_TRUE(Start("DeepLink"));
  deepLinks.Open("hookcaster://lost");
  // The quit clears two things: the queued message in the bridge, and the receiver's name in the
  // link class.
  bridge.ApplicationQuit();
  EXPECT_EQ(bridge.pendingMessages(), 0U);
  EXPECT_FALSE(deepLinks.receiver().has_value());
  // With the receiver forgotten, this link waits as one that opened the app would: frame 1 brings
  // nothing, and after Start it arrives in frame 2.
  deepLinks.Open("hookcaster://next-start");
  world.RunFrame();
  EXPECT_TRUE(receiver->received.empty());
  ASSERT_TRUE(Start("DeepLink"));
  world.RunFrame();
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"hookcaster://next-start@2"}));
}

TEST_F(HostBridgeTest, WhatTheHostCannotReachIsAnEngineLine) {
  EXPECT_EQ(bridge.CreateClass("com.example.Missing"), nullptr);
  HostClass* host = bridge.CreateClass(DeepLinkHost::kClassName);
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(host->CallStatic("stop", {"DeepLink"}));
  // Both refused calls answer with false and add no log line, which the count below relies on.
  EXPECT_FALSE(host->CallStatic("start", {}));
  bridge.SendMessage("Nobody", "ReceiveURI", "x");
  bridge.SendMessage("Holder", "ReceiveURI", "x");  // there, but without the operation
  world.RunFrame();
  // One line each for the missing class, the missing object and the missing operation, in that
  // order. The last two appear only once the frame tries to deliver.
  ASSERT_EQ(lines.size(), 3U);
  for (const std::string& line : lines) {
    // Looking with rfind at position 0 is a test for the start of the line.
    EXPECT_EQ(line.rfind("engine: host bridge:", 0), 0U) << line;
  }
  EXPECT_NE(lines[1].find("Nobody"), std::string::npos);
  EXPECT_NE(lines[2].find("Holder"), std::string::npos);
}

}  // namespace
}  // namespace platform
