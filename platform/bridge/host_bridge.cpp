/*
 * Queues the host's calls by object name and operation, then runs them on a world in the order
 * they were asked for. Names are resolved only at delivery, so a target may appear after its
 * message was queued; a message that finds none is logged and dropped. A separate name table
 * serves the game's calls to host classes.
 */
#include "platform/bridge/host_bridge.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"

namespace platform {

namespace {

// The first object of that name, depth first from the roots in scene order, as the host names
// objects by name alone.
GameObject* FindByName(const std::vector<GameObject*>& objects, std::string_view name) {
  for (GameObject* object : objects) {
    // Passes over the whole subtree, so a live object of the same name further on can still be
    // found.
    if (object->destroyed()) {
      continue;
    }
    if (object->name() == name) {
      return object;
    }
    if (GameObject* found = FindByName(object->children(), name)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

void HostBridge::AddClass(std::string name, HostClass* hostClass) {
  // Adding a name again replaces its class; a null entry counts as absent in CreateClass.
  classes_[std::move(name)] = hostClass;
}

HostClass* HostBridge::CreateClass(std::string_view name) {
  const auto it = classes_.find(std::string(name));
  if (it == classes_.end() || it->second == nullptr) {
    log_.EngineError("host bridge: the host has no class " + std::string(name));
    return nullptr;
  }
  return it->second;
}

void HostBridge::SendMessage(std::string objectName, std::string operation, std::string argument) {
  messages_.push_back({std::move(objectName), std::move(operation), std::move(argument)});
}

void HostBridge::DeliverQueued(World& world) {
  // A call may ask the host for more; those wait for the next frame.
  std::vector<Message> due;
  // The swap also keeps the loop's iterators valid when a call reaches SendMessage and messages_
  // grows.
  due.swap(messages_);
  for (const Message& message : due) {
    DeliverOne(world, message);
  }
}

void HostBridge::DeliverOne(World& world, const Message& message) {
  GameObject* object = FindByName(world.roots(), message.objectName);
  if (object == nullptr) {
    log_.EngineError("host bridge: no scene object named '" + message.objectName + "' for " + message.operation);
    return;
  }
  for (const auto& component : object->components()) {
    const OpInfo* op = component->type().FindOp(message.operation);
    // A same-named operation with another arity does not end the search; the first component that
    // fits does.
    if (op == nullptr || op->arity != 1) {
      continue;
    }
    FieldContext ctx;
    ctx.world = &world;
    op->call(*component, {Value(message.argument)}, ctx);
    return;
  }
  log_.EngineError("host bridge: '" + message.objectName + "' has no operation " + message.operation);
}

void HostBridge::ApplicationQuit() {
  messages_.clear();
  for (auto& [name, hostClass] : classes_) {
    if (hostClass != nullptr) {
      hostClass->OnApplicationQuit();
    }
  }
}

}  // namespace platform
