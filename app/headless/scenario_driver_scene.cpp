// The commands that reach into the running scene: call, get, set, show, hide, text, active, press,
// pointer.

#include "app/common/game_session.h"
#include "app/headless/scenario_driver.h"
#include "app/headless/scene_probe.h"
#include "app/headless/script_tokens.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {

// These handlers act on the session's current world and return NeedWorld's failure when there is
// none. Those that name an object, component or member build a short-lived SceneProbe, which turns
// the words into pointers or values and fills `error` when it can't. Reads and writes take effect
// at once, without running a frame. Press is the exception: it queues pointer input and runs
// frames so that the game handles it, while Pointer only queues and leaves the frames to a later
// command.
ScenarioDriver::Answer ScenarioDriver::Call(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  if (args.empty()) {
    return Fail("call Type.Op [ARG...]");
  }
  std::string error;
  std::string_view typeName;
  std::string_view opName;
  if (!SceneProbe::SplitMember(args[0], typeName, opName, error)) {
    return Fail("call: " + error);
  }
  // The arguments are parsed before the component is looked up, so one malformed word stops the
  // command before the operation can run.
  std::vector<platform::Value> values;
  for (size_t i = 1; i < args.size(); ++i) {
    platform::Value v;
    if (!ParseJsonWord(args[i], v, error)) {
      return Fail("call: " + error);
    }
    values.push_back(std::move(v));
  }
  SceneProbe probe(*session_.world());
  // `typeName` and `opName` are views into `args[0]`, so they stay valid for the rest of the call.
  platform::Component* c = probe.Single(typeName, error);
  if (c == nullptr) {
    return Fail("call: " + error);
  }
  const platform::OpInfo* op = c->type().FindOp(opName);
  if (op == nullptr) {
    return Fail("call: " + std::string(typeName) + " has no operation '" + std::string(opName) + "'");
  }
  // The context lets an operation resolve object arguments written as driver paths, and it carries
  // the failure back. `probe` must stay alive until the call returns, because the context's
  // resolver points to it.
  platform::FieldContext ctx = probe.Context();
  platform::Value result = op->call(*c, values, ctx);
  if (!ctx.error.empty()) {
    return Fail("call " + args[0] + ": " + ctx.error);
  }
  Answer a = Ok();
  // An operation with a null result answers without a `value` key, whereas `get` includes the key
  // even for a null field.
  if (!result.is_null()) {
    a["value"] = std::move(result);
  }
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Get(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  SceneProbe probe(*session_.world());
  std::string error;
  platform::Value value;
  if (args.size() == 1) {
    if (!probe.GetSingle(args[0], value, error)) {
      return Fail("get: " + error);
    }
  } else if (args.size() == 2) {
    platform::GameObject* o = probe.Resolve(Unquote(args[0]), error);
    // The null test must come first, since it guards the dereference. Either failing step has
    // already put its reason in `error`.
    if (o == nullptr || !probe.Get(*o, args[1], value, error)) {
      return Fail("get: " + error);
    }
  } else {
    return Fail("get Type.member | get P Type.member");
  }
  Answer a = Ok();
  a["value"] = std::move(value);
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Set(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  if (args.size() != 2 && args.size() != 3) {
    return Fail("set Type.member V | set P Type.member V");
  }
  SceneProbe probe(*session_.world());
  std::string error;
  platform::Value value;
  // The value is the last word in both forms, so it is parsed once here, before any object is
  // looked up. A text needs its quotes: `"abc"` is accepted and `abc` is refused.
  if (!ParseJsonWord(args.back(), value, error)) {
    return Fail("set: " + error);
  }
  if (args.size() == 2) {
    if (!probe.SetSingle(args[0], value, error)) {
      return Fail("set: " + error);
    }
    return Ok();
  }
  platform::GameObject* o = probe.Resolve(Unquote(args[0]), error);
  if (o == nullptr || !probe.Set(*o, args[1], value, error)) {
    return Fail("set: " + error);
  }
  return Ok();
}

ScenarioDriver::Answer ScenarioDriver::Show(const Words& args) {
  return ShowOrHide(args, true);
}

ScenarioDriver::Answer ScenarioDriver::Hide(const Words& args) {
  return ShowOrHide(args, false);
}

ScenarioDriver::Answer ScenarioDriver::ShowOrHide(const Words& args, bool active) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  if (args.size() != 1) {
    // The message starts with `current_` because `show` and `hide` share this code.
    return Fail(current_ + " takes one object path");
  }
  std::string error;
  platform::GameObject* o = SceneProbe(*session_.world()).Resolve(Unquote(args[0]), error);
  if (o == nullptr) {
    return Fail(current_ + ": " + error);
  }
  o->SetActive(active);
  return Ok();
}

ScenarioDriver::Answer ScenarioDriver::TextOf(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  if (args.size() != 1) {
    return Fail("text takes one object path");
  }
  std::string error;
  platform::GameObject* o = SceneProbe(*session_.world()).Resolve(Unquote(args[0]), error);
  if (o == nullptr) {
    return Fail("text: " + error);
  }
  const auto* text = o->GetComponent<platform::Text>();
  if (text == nullptr) {
    return Fail("text: '" + o->Path() + "' has no Text");
  }
  Answer a = Ok();
  a["value"] = text->text();
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Active(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  if (args.size() != 1) {
    return Fail("active takes one object path");
  }
  std::string error;
  platform::GameObject* o = SceneProbe(*session_.world()).Resolve(Unquote(args[0]), error);
  if (o == nullptr) {
    return Fail("active: " + error);
  }
  Answer a = Ok();
  // This reports `activeInHierarchy`; the object's own flag is read with `get P
  // GameObject.activeSelf`.
  a["value"] = o->activeInHierarchy();
  return a;
}

// Presses the middle of the object's rectangle through the pointer queue instead of calling a
// handler on it, so the input code decides what gets hit. Pointer down and pointer up each get
// their own frame.
ScenarioDriver::Answer ScenarioDriver::Press(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  if (args.size() != 1) {
    return Fail("press takes one object path");
  }
  platform::World& world = *session_.world();
  std::string error;
  platform::GameObject* o = SceneProbe(world).Resolve(Unquote(args[0]), error);
  if (o == nullptr) {
    return Fail("press: " + error);
  }
  const auto* rect = o->GetComponent<platform::RectTransform>();
  if (rect == nullptr) {
    return Fail("press: '" + o->Path() + "' has no RectTransform to press");
  }
  platform::Vec2 min;
  platform::Vec2 max;
  rect->WorldBounds(min, max);
  // The rectangle's centre on the canvas, then in screen pixels with the origin bottom-left.
  const float cx = (min.x + max.x) / 2;
  const float cy = (min.y + max.y) / 2;
  // Canvas coordinates have their origin in the middle, so half the canvas is added before
  // scaling. With a canvas 1000 wide and a screen 500 wide, x = -500 maps to 0, x = 0 to 250 and x
  // = 500 to 500.
  const float sx = (cx + platform::World::kCanvasWidth / 2) / platform::World::kCanvasWidth * world.screenWidth();
  const float sy = (cy + platform::World::kCanvasHeight / 2) / platform::World::kCanvasHeight * world.screenHeight();
  world.Require<platform::PointerInput>().QueuePointer(true, sx, sy);
  RunFrames(1);
  // The frame runs game code that may replace or drop the world, so it is fetched again here and
  // after the second frame. `world`, `o` and `rect` must not be used past the first RunFrames.
  platform::World* after = session_.world();
  if (after != nullptr) {
    after->Require<platform::PointerInput>().QueuePointerUp();
    RunFrames(1);
  }
  Answer a = FrameAnswer();
  platform::World* now = session_.world();
  // The target comes from the input code and can differ from the object named in the command, for
  // instance when something else takes the press. A script can compare `hit` with the path it
  // meant; null means there was no target.
  platform::GameObject* hit = now != nullptr ? now->Require<platform::PointerInput>().lastPressTarget() : nullptr;
  a["hit"] = hit != nullptr ? Answer(hit->Path()) : Answer(nullptr);
  return a;
}

ScenarioDriver::Answer ScenarioDriver::Pointer(const Words& args) {
  Answer failure;
  if (!NeedWorld(failure)) {
    return failure;
  }
  platform::World& world = *session_.world();
  if (args.size() == 1 && args[0] == "up") {
    world.Require<platform::PointerInput>().QueuePointerUp();
    return Ok();
  }
  if (args.size() == 3 && (args[0] == "down" || args[0] == "move")) {
    platform::Value x;
    platform::Value y;
    std::string error;
    if (!ParseJsonWord(args[1], x, error) || !ParseJsonWord(args[2], y, error) || !x.is_number() || !y.is_number()) {
      return Fail("pointer " + args[0] + " takes X Y in screen pixels");
    }
    // The flag is true for `down` and false for `move`. The coordinates are screen pixels, passed
    // on without the canvas conversion that Press does.
    world.Require<platform::PointerInput>().QueuePointer(args[0] == "down", x.get<float>(), y.get<float>());
    return Ok();
  }
  return Fail("pointer down X Y | pointer move X Y | pointer up");
}

}  // namespace app
