#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/world.h"

namespace platform {

class Log;

// A class of the host application (the phone's own code) that the game reaches by name.
class HostClass {
 public:
  virtual ~HostClass() = default;
  // Calls one of the class's static methods with text arguments. False when it has no such method
  // or the arguments do not fit it.
  virtual bool CallStatic(std::string_view method, const std::vector<std::string>& args) = 0;
  // The application quits: the class forgets the scene objects it was told about.
  virtual void OnApplicationQuit() {}
};

// The bridge between the game and the host application. The game creates host classes by name and
// calls their static methods; the host calls back into the game by naming a scene object and an
// operation, and the bridge runs that operation on the main thread, in the first phase of the next
// frame (the HostBridgePump), like every other SDK callback.
//
// The bridge outlives the worlds; the classes it knows are owned by the front end.
class HostBridge {
 public:
  explicit HostBridge(Log& log) : log_(log) {}

  void AddClass(std::string name, HostClass* hostClass);
  // The host class of that name; null, with an engine line, when the host has none.
  [[nodiscard]] HostClass* CreateClass(std::string_view name);

  // Host side: asks for `operation(argument)` on the scene object named `objectName`.
  void SendMessage(std::string objectName, std::string operation, std::string argument);
  // Main thread: runs the calls asked for so far on the objects of `world`. An object or operation
  // that is not there is skipped with an engine line.
  void Deliver(World& world) {
    // Almost every frame has no call from the host, and costs only this test.
    if (!messages_.empty()) {
      DeliverQueued(world);
    }
  }
  // The application quits: calls not yet delivered are dropped, and every class forgets its objects.
  void ApplicationQuit();

  [[nodiscard]] size_t pendingMessages() const { return messages_.size(); }

 private:
  struct Message {
    std::string objectName;
    std::string operation;
    std::string argument;
  };
  void DeliverQueued(World& world);
  void DeliverOne(World& world, const Message& message);

  Log& log_;
  std::unordered_map<std::string, HostClass*> classes_;
  std::vector<Message> messages_;
};

// Delivers the host's calls in the first phase of every frame. Add it to a world in the Triggers
// phase; the bridge must outlive it.
class HostBridgePump final : public WorldSystem {
 public:
  explicit HostBridgePump(HostBridge& bridge) : bridge_(bridge) {}
  void Step(World& world) override { bridge_.Deliver(world); }

 private:
  HostBridge& bridge_;
};

}  // namespace platform
