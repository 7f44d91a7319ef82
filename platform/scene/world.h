#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/type_number.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"
#include "platform/scene/scheduler.h"

namespace platform {

class Clock;
class KeyValueStore;
class Log;
class Physics2D;
class PointerInput;
class TweenSystem;
class TypeRegistry;
struct TypeInfo;

// The services that game code asks for several times in every frame (the store for every saved
// value read, the pointer, the clock, tweens and physics) each have a pointer of their own in the
// world, so that asking for one is a single load with no first-use test on the caller's path.
inline constexpr size_t kNotHotService = ~size_t{0};
template <class S>
inline constexpr size_t kHotService = kNotHotService;
template <>
inline constexpr size_t kHotService<KeyValueStore> = 0;
template <>
inline constexpr size_t kHotService<PointerInput> = 1;
template <>
inline constexpr size_t kHotService<Clock> = 2;
template <>
inline constexpr size_t kHotService<TweenSystem> = 3;
template <>
inline constexpr size_t kHotService<Physics2D> = 4;
inline constexpr size_t kHotServices = 5;

// A part of the engine that runs in a fixed phase of every frame (input, 2D triggers, tweens).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Step(World& world) = 0;
  // An object is about to be destroyed: forget everything that points into it.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

enum class SystemPhase { Input, Triggers, Tweens };

// Keeps something built from objects' places in their parents (the trigger pass's bands of boxes),
// and must hear when one changes. Told synchronously, from inside the change: it may note the object,
// but must not change the scene.
class PlaceWatcher {
 public:
  virtual ~PlaceWatcher() = default;
  // A watched object's local y, tilt, scale or parent is about to change (GameObject::WatchPlace).
  virtual void OnPlaceChanged(GameObject& object) = 0;
};

// Where object templates come from; the scene file loader implements it.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // Builds the template's objects without running any lifecycle hook; null (with a log line) if the
  // template does not exist or does not load.
  virtual GameObject* BuildTemplate(World& world, std::string_view resourcePath) = 0;
};

// The running scene: its objects, the frame loop and the services the components reach.
//
// Frame order: input (the UI samples the pointer and delivers its events); 2D trigger enters;
// start of newly created components; every-frame calls in creation order; due timed invocations;
// due routines; tweens; end-of-frame routines; deferred destroys. A frame is a fixed 1/60 s of game
// time.
class World {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  World(const TypeRegistry& registry, Log& log);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] const TypeRegistry& registry() const { return registry_; }
  [[nodiscard]] Log& log() const { return log_; }

  // Services: one instance per type, owned elsewhere (the app wires them up); setting null removes
  // one. Each service type has its own slot, the hot ones (kHotService) a fixed one.
  template <class S>
  void SetService(S* service) {
    if constexpr (kHotService<S> != kNotHotService) {
      static_assert(kHotService<S> < kHotServices);
      hotServices_[kHotService<S>] = service;
    } else {
      const size_t slot = ServiceSlot<S>();
      if (slot >= services_.size()) {
        services_.resize(slot + 1, nullptr);
      }
      services_[slot] = service;
    }
  }
  template <class S>
  [[nodiscard]] S* Service() const {
    if constexpr (kHotService<S> != kNotHotService) {
      return static_cast<S*>(hotServices_[kHotService<S>]);
    } else {
      const size_t slot = ServiceSlot<S>();
      return slot < services_.size() ? static_cast<S*>(services_[slot]) : nullptr;
    }
  }
  template <class S>
  [[nodiscard]] S& Require() const;

  void AddSystem(SystemPhase phase, WorldSystem* system);
  // Makes an engine system that lives exactly as long as this world (it is destroyed first, while
  // the objects it points into still exist). Its constructor registers it with AddSystem.
  template <class S, class... Args>
  S& CreateSystem(Args&&... args) {
    auto system = std::make_unique<S>(*this, std::forward<Args>(args)...);
    S& ref = *system;
    ownedSystems_.push_back(std::move(system));
    return ref;
  }
  void SetTemplateSource(TemplateSource* source) { templates_ = source; }
  // The one watcher told of watched objects' changes of place; null for none.
  void SetPlaceWatcher(PlaceWatcher* watcher) { placeWatcher_ = watcher; }
  [[nodiscard]] PlaceWatcher* placeWatcher() const { return placeWatcher_; }

  // Objects. A new object starts active, at the root unless given a parent, with no hooks run yet:
  // call Activate once its components and fields are in place.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  Component* AddComponent(GameObject& object, const TypeInfo& type);
  template <class T>
  T* AddComponent(GameObject& object);
  // Runs creation and enable hooks for everything under `object` that is now active in the
  // hierarchy, and queues their start. Used after loading a scene or building a template.
  void Activate(GameObject& object);
  // Destroys the object and its children at the end of the frame, or after `delaySeconds`.
  void Destroy(GameObject& object, float delaySeconds = 0);
  [[nodiscard]] GameObject* Resolve(ObjectHandle handle) const;
  // What references resolve against (see Ref).
  [[nodiscard]] const ObjectSlots& slots() const { return live_; }
  [[nodiscard]] const std::vector<GameObject*>& roots() const { return roots_; }
  [[nodiscard]] GameObject* Find(std::string_view path) const;

  // Builds the template at `resourcePath` (for instance "FishPrefab/fish3"), names it, parents it and
  // runs its creation hooks. Null, with an error line naming the path, when there is none.
  GameObject* Instantiate(std::string_view resourcePath, GameObject* parent, bool keepWorld = true,
                          std::string_view name = {});

  // The scene's single component of a type, whether or not its object is active. Null when there
  // is none or more than one.
  [[nodiscard]] Component* FindSingle(const TypeInfo& type, int* count = nullptr) const;
  template <class T>
  [[nodiscard]] T* FindSingle() const;
  // Appends every component in the scene that is a T (of its type or one derived from it), active
  // or not, in the order of a walk down the hierarchy: roots in order, each object's components
  // before its children's. Only the objects holding one, and their ancestors, are visited.
  template <class T>
  void FindAll(std::vector<T*>& out) const;

  // Routines and timed invocations. Given to the scheduler through here alone, so that the world
  // knows which components may have one to end when they go.
  uint64_t StartRoutine(Component& owner, Routine routine) {
    NoteScheduled(owner);
    return scheduler_.Start(owner, std::move(routine));
  }
  // See Scheduler::CallNextFrame.
  uint64_t CallNextFrame(Component& owner, void (*call)(Component&)) {
    NoteScheduled(owner);
    return scheduler_.CallNextFrame(owner, call);
  }
  void StopRoutine(uint64_t id) { scheduler_.Stop(id); }
  // Runs the registered operation `op` of `owner` after the delay; a missing operation is logged.
  void Invoke(Component& owner, std::string_view op, float delaySeconds);
  [[nodiscard]] const Scheduler& scheduler() const { return scheduler_; }

  // The frame loop.
  void RunFrame();
  // Runs creation, enable and start for everything loaded so far, without running a frame.
  void RunStartPhase();
  [[nodiscard]] uint64_t frameCount() const { return frame_; }
  // Goes up whenever a component joins the world or leaves it with its object, so a list found
  // by FindAll holds until this moves.
  [[nodiscard]] uint64_t componentSetVersion() const { return componentSetVersion_; }
  // Goes up whenever an object takes another parent, or a component joins or leaves: what a
  // component found by walking up from its object holds until this moves.
  [[nodiscard]] uint64_t treeVersion() const { return treeVersion_; }
  [[nodiscard]] double time() const { return time_; }

  // The screen the front end shows the canvas on.
  void SetScreenSize(float width, float height);
  [[nodiscard]] float screenWidth() const { return screenWidth_; }
  [[nodiscard]] float screenHeight() const { return screenHeight_; }
  // Screen pixels (origin bottom-left) to canvas units (origin at the centre, y up).
  [[nodiscard]] Vec2 ScreenToCanvas(float x, float y) const;

  // Application events.
  void Pause(bool paused);
  void Quit();
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  void RequestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  [[nodiscard]] int exitCode() const { return exitCode_; }

  // Internal: lifecycle plumbing used by GameObject and Component.
  void OnActiveChanged(GameObject& object);
  void OnComponentEnabledChanged(Component& component);

 private:
  // What a slot owns; its generation is the one handles read (live_).
  struct Slot {
    std::unique_ptr<GameObject> object;
  };
  // Timers compare with a little slack so that 12 frames of 1/60 s meet a 0.2 s delay.
  static constexpr double kTimeEpsilon = 1e-6;
  struct DelayedDestroy {
    double due;
    ObjectHandle handle;
  };

  // The component has a routine or an invocation, or may have had one.
  void NoteScheduled(Component& owner) {
    owner.scheduled_ = true;
    if (owner.destroyed_) {
      // One given to a component already destroyed outlives it, and the next component made at its
      // address would end it as it goes: from now on every destroy asks the scheduler.
      strayScheduled_ = true;
    }
  }
  void RefreshActive(GameObject& object, bool parentActive);
  void EnterActive(GameObject& object);
  void CreateAndEnable(Component& c);
  // Inline up to the test: most frames start nothing.
  void RunStarts() {
    if (pendingStart_.size() != heldStarts_) {
      StartPending();
    }
  }
  void StartPending();
  void RunFrameCalls();
  // Inline up to the test: most frames destroy nothing.
  void FlushDestroys() {
    if (!destroyQueue_.empty() || earliestDelayedDestroy_ <= time_ + kTimeEpsilon) {
      DestroyQueued();
    }
  }
  void DestroyQueued();
  void DestroyNow(GameObject& object);
  void RemoveFromParent(GameObject& object);
  // The live-component index: every component of each type, filed as it is added. An entry whose
  // object has left the scene stays until half of all entries have (then every list is swept), so
  // a destroy costs no walk over a list; look-ups pass such entries over by their object's handle
  // alone, as their objects may be freed already.
  struct Filed {
    Component* component;
    ObjectHandle object;
  };
  void FileComponent(Component& c);
  static constexpr uint32_t kNoList = UINT32_MAX;
  // The list filing this type's components, or kNoList when none has been made.
  [[nodiscard]] uint32_t FindTypeList(const TypeInfo& type) const;
  [[nodiscard]] uint32_t SearchTypeLists(const TypeInfo& type) const;
  [[nodiscard]] uint32_t AddTypeList(const TypeInfo& type);
  void SweepTypeLists();
  // Whether the object of this handle is still in the scene (a destroyed object leaves it as its
  // destroy ends); never reads the object.
  [[nodiscard]] bool InScene(ObjectHandle h) const {
    return h.index < slots_.size() && live_.slots_[h.index].generation == h.generation &&
           slots_[h.index].object != nullptr;
  }
  // Marks, for one look-up, the objects holding the listed components and their ancestors.
  void MarkHolders(const std::vector<Filed>& entries) const;
  [[nodiscard]] bool Marked(const GameObject& o) const { return walkMarks_[o.handle_.index] == walkStamp_; }
  void NewWalk() const;
  template <class T>
  void CollectMarked(const GameObject& o, std::vector<T*>& out) const;
  friend class GameObject;

  const TypeRegistry& registry_;
  Log& log_;
  Scheduler scheduler_;
  TemplateSource* templates_ = nullptr;
  PlaceWatcher* placeWatcher_ = nullptr;
  // Ends the program, naming the service type: the app did not set up what the game needs.
  [[noreturn]] static void MissingService(const char* typeName);
  // The slot of a service type, the same in every world of the process.
  template <class S>
  static size_t ServiceSlot() {
    return TypeNumber<World, S>();
  }

  std::array<void*, kHotServices> hotServices_{};  // by kHotService; null where one is not set
  std::vector<void*> services_;                    // by ServiceSlot; null where a service is not set
  std::vector<WorldSystem*> inputSystems_;
  std::vector<WorldSystem*> triggerSystems_;
  std::vector<WorldSystem*> tweenSystems_;
  std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;

  std::vector<Slot> slots_;
  ObjectSlots live_;                                    // what each slot holds, for handles
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed this frame, freed at the next
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> frameCalls_;  // creation order
  std::vector<Component*> pendingStart_;
  // How many at the front of pendingStart_ the last start phase held back, not live yet. One comes
  // to life only through an enable or an activation, which lists it again at the end: while nothing
  // has joined them, a start phase would start none of them, and is skipped.
  size_t heldStarts_ = 0;
  std::vector<Component*> startsBatch_;       // scratch of StartPending
  std::vector<Component*> startsWaiting_;     // scratch of StartPending
  std::vector<GameObject*> activateStack_;    // scratch of Activate
  std::vector<GameObject*> refreshChildren_;  // scratch of RefreshActive, shared by its nested calls
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<ObjectHandle> flushing_;  // the queue being destroyed, kept for its memory
  std::vector<GameObject*> subtree_;    // scratch of DestroyNow
  std::vector<DelayedDestroy> delayedDestroys_;
  // No delayed destroy is due before this (infinity for none); found anew whenever they are looked at.
  double earliestDelayedDestroy_ = std::numeric_limits<double>::infinity();
  std::vector<std::vector<Filed>> typeLists_;
  std::vector<const TypeInfo*> typeListTypes_;  // the type each list files
  // By TypeInfo::index: the list of the first type of that number filed, kNoList before any. A type
  // of another registry may come with a number taken here already; its list is found by its type.
  std::vector<uint32_t> typeListOf_;
  size_t filed_ = 0;                         // entries in all lists
  size_t gone_ = 0;                          // of them, those whose objects have left the scene (or are leaving)
  mutable std::vector<uint32_t> walkMarks_;  // by object slot: the walk that last marked it
  mutable uint32_t walkStamp_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t frame_ = 0;
  uint64_t componentSetVersion_ = 0;
  uint64_t treeVersion_ = 0;
  double time_ = 0;
  bool strayScheduled_ = false;  // see NoteScheduled

  float screenWidth_ = kCanvasWidth;
  float screenHeight_ = kCanvasHeight;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace platform

#include "platform/scene/world_inl.h"
