/*
 * Gives the scene tests their component types, the registration of those types and a ready-made
 * world. Probe notes its hooks and waits and Holder the calls of its property setters, both in one
 * journal, while Needy has a reference that must be set. WorldFixtureBase clears the journal and
 * registers the types; a test then drives the world and reads the journal and log lines back.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace scene_test {

// What the test components saw, in order. Cleared by every fixture.
inline std::vector<std::string>& Journal() {
  // One list serves the whole process, whichever source file includes this header, so entries last
  // until someone clears them.
  static std::vector<std::string> journal;
  return journal;
}

// Writes every lifecycle hook to the journal as "<tag>.<Hook>".
class Probe : public platform::Component {
 public:
  std::string tag = "probe";
  int ticks = 0;

  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnStart() override { Note("Start"); }
  void OnFrame() override { Note("Frame"); }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }
  void OnPointerPress() override { Note("Press"); }

  void Tick() {
    ++ticks;
    Note("Tick@" + std::to_string(world().frameCount()));
  }

  // Writes "<tag>.<label>@<frame>" after each wait.
  platform::Routine WaitThenNote(float seconds, std::string label) {
    // The label is taken by value, so the coroutine keeps its own copy across the wait. The frame
    // count is read after waking, not at the call.
    co_await platform::WaitSeconds(seconds);
    Note(label + "@" + std::to_string(world().frameCount()));
  }
  platform::Routine NextFrameThenNote() {
    co_await platform::NextFrame();
    Note("next@" + std::to_string(world().frameCount()));
  }
  platform::Routine EndOfFrameThenNote() {
    co_await platform::EndOfFrame();
    Note("end@" + std::to_string(world().frameCount()));
  }
  // The flag is read through the pointer at each check, so it must outlive the wait.
  platform::Routine UntilThenNote(const int* flag) {
    co_await platform::WaitUntilEndOfFrame([flag] { return *flag != 0; });
    Note("until@" + std::to_string(world().frameCount()));
  }

  void Note(const std::string& what) const { Journal().push_back(tag + "." + what); }
};

// Fields of every kind a scene sets, plus two properties whose setters journal their order.
class Holder : public platform::Component {
 public:
  int count = 0;
  float ratio = 0;
  bool flag = false;
  std::string label;
  platform::Vec3 offset;
  std::vector<int> numbers;
  platform::Ref<platform::GameObject> target;
  platform::Ref<Probe> probe;

  [[nodiscard]] int first() const { return first_; }
  void set_first(int v) {
    first_ = v;
    Journal().push_back("set first");
  }
  [[nodiscard]] int second() const { return second_; }
  void set_second(int v) {
    second_ = v;
    Journal().push_back("set second");
  }
  [[nodiscard]] int total() const { return first_ + second_; }
  // A property handed a view of its text, as Text::SetText is.
  [[nodiscard]] const std::string& caption() const { return caption_; }
  void set_caption(std::string_view v) {
    // Copied at once, as the view need not outlive the call.
    caption_ = v;
    Journal().push_back("set caption " + caption_);
  }

 private:
  int first_ = 0;
  int second_ = 0;
  std::string caption_;
};

// A component that cannot work without the object its field points at.
class Needy : public platform::Component {
 public:
  platform::Ref<platform::GameObject> view;
};

inline void RegisterTestTypes(platform::TypeRegistry& registry) {
  // Brings in the platform's own components, such as the Button used in scene files.
  platform::RegisterPlatformTypes(registry);
  // These names are the ones scene files use. ticks is not registered, so no file can set it.
  platform::Register<Probe>(registry, "Probe").Field("tag", &Probe::tag).Op("Tick", &Probe::Tick);
  platform::Register<Holder>(registry, "Holder")
      .Field("count", &Holder::count)
      .Field("ratio", &Holder::ratio)
      .Field("flag", &Holder::flag)
      .Field("label", &Holder::label)
      .Field("offset", &Holder::offset)
      .Field("numbers", &Holder::numbers)
      .Field("target", &Holder::target)
      .Field("probe", &Holder::probe)
      .Property("first", &Holder::first, &Holder::set_first)
      .Property("second", &Holder::second, &Holder::set_second)
      .Property("caption", &Holder::caption, &Holder::set_caption)
      .ReadOnly("total", &Holder::total);
  // A Needy whose view is absent or null makes the load fail.
  platform::Register<Needy>(registry, "Needy").RequiredField("view", &Needy::view);
}

// A world on a registry of the test types, with its log lines kept.
class WorldFixtureBase {
 public:
  WorldFixtureBase() {
    Journal().clear();
    RegisterTestTypes(registry);
    // The line is only a view, so it is stored as a string of its own.
    log.AddSink(
        [this](platform::LogOrigin, platform::LogLevel, std::string_view line) { logLines.emplace_back(line); });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.RunFrame();
    }
  }

  // world comes last because it is built on registry and log, and is destroyed before them. The
  // types are registered in the constructor's body, after world exists.
  platform::TypeRegistry registry;
  platform::Log log;
  std::vector<std::string> logLines;
  platform::World world{registry, log};
};

}  // namespace scene_test
