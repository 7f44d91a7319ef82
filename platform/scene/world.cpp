#include "platform/scene/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/scene/type_registry.h"

namespace platform {

void World::MissingService(const char* typeName) {
  std::fprintf(stderr, "hookcaster: a required engine service is missing: %s\n", typeName);
  std::abort();
}

World::World(const TypeRegistry& registry, Log& log) : registry_(registry), log_(log), scheduler_(*this) {
  slots_.emplace_back();  // slot 0 is never used, so a zeroed handle is always null
  live_.AddSlot();
}

World::~World() {
  while (!ownedSystems_.empty()) {
    ownedSystems_.pop_back();
  }
  inputSystems_.clear();
  triggerSystems_.clear();
  tweenSystems_.clear();
  // Tear down without hooks: the application has already quit.
  for (Slot& s : slots_) {
    if (s.object) {
      s.object->destroyed_ = true;
      for (auto& c : s.object->components_) {
        c->destroyed_ = true;
        c->UpdateFrameReady();
      }
    }
  }
  slots_.clear();
  live_.Clear();
}

void World::AddSystem(SystemPhase phase, WorldSystem* system) {
  switch (phase) {
    case SystemPhase::Input:
      inputSystems_.push_back(system);
      break;
    case SystemPhase::Triggers:
      triggerSystems_.push_back(system);
      break;
    case SystemPhase::Tweens:
      tweenSystems_.push_back(system);
      break;
  }
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    live_.AddSlot();
  }
  ObjectSlots::Slot& live = live_.slots_[index];
  live.generation = live.generation + 1 == 0 ? 1 : live.generation + 1;
  slots_[index].object = std::make_unique<GameObject>(*this, ObjectHandle{index, live.generation}, std::move(name));
  GameObject* o = slots_[index].object.get();
  live.object = o;
  o->parent_ = parent;
  (parent != nullptr ? parent->children_ : roots_).push_back(o);
  if (parent != nullptr && parent->motion_ != nullptr) {
    parent->motion_->KeepUp();
  }
  return o;
}

// Both inline in AddComponent: a dive files a thousand components at once.
inline uint32_t World::FindTypeList(const TypeInfo& type) const {
  if (type.index >= typeListOf_.size()) {
    return kNoList;
  }
  const uint32_t list = typeListOf_[type.index];
  if (list == kNoList || typeListTypes_[list] == &type) [[likely]] {
    return list;  // lists stay once made: kNoList means no type of this number has one
  }
  return SearchTypeLists(type);
}

inline void World::FileComponent(Component& c) {
  GameObject& object = *c.object_;
  // Its slot holds it until its destroy ends; a slot given to another object has a new generation.
  if (slots_[object.handle_.index].object.get() != &object) {
    return;  // added to an object already gone: nothing finds it
  }
  uint32_t list = FindTypeList(*c.type_);
  if (list == kNoList) [[unlikely]] {
    list = AddTypeList(*c.type_);
  }
  typeLists_[list].push_back({&c, object.handle_});
  ++filed_;
  if (object.destroyed_) {
    ++gone_;  // added by a destroy hook: it leaves with its object
  }
}

// Another registry's type, its number taken here by one of ours first.
uint32_t World::SearchTypeLists(const TypeInfo& type) const {
  const auto it = std::find(typeListTypes_.begin(), typeListTypes_.end(), &type);
  return it == typeListTypes_.end() ? kNoList : static_cast<uint32_t>(it - typeListTypes_.begin());
}

Component* World::AddComponent(GameObject& object, const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  c->world_ = this;
  c->object_ = &object;
  c->type_ = &type;
  c->kinds_ = type.kinds.data();
  c->serial_ = nextSerial_++;
  c->hasFrame_ = type.hasFrame;
  Component* raw = c.get();
  if (raw->takesPointer_) {
    object.CountPointerTargets(1);
  }
  object.components_.push_back(std::move(c));
  ++componentSetVersion_;
  ++treeVersion_;
  FileComponent(*raw);
  if (raw->hasFrame_) {
    frameCalls_.push_back(raw);
  }
  if (!object.building_ && object.activeInHierarchy_) {
    CreateAndEnable(*raw);
  }
  return raw;
}

void World::Activate(GameObject& object) {
  // No hook runs in this walk (only in RefreshActive after it), so one list serves every call.
  std::vector<GameObject*>& stack = activateStack_;
  stack.assign(1, &object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->building_ = false;
    for (GameObject* c : o->children_) {
      stack.push_back(c);
    }
  }
  const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
  RefreshActive(object, parentActive);
}

void World::CreateAndEnable(Component& c) {
  if (!c.created_) {
    // Set before the hook, so that a nested activation from inside OnCreate does not create the
    // component twice.
    c.created_ = true;
    c.OnCreate();
  }
  // Checked after OnCreate, which may have disabled the component or deactivated its object.
  if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy_) {
    c.OnEnable();
    if (!c.started_) {
      // A component switched off and on before its start is queued twice; RunStarts skips the
      // second entry because started_ is set by then.
      pendingStart_.push_back(&c);
    }
  }
}

void World::RefreshActive(GameObject& object, bool parentActive) {
  if (object.building_) {
    return;
  }
  const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    for (const auto& c : object.components_) {
      c->UpdateFrameReady();
      if (!active && c->scheduled_) {
        scheduler_.NoteOwnerDeactivated();
      }
    }
    // Hooks may add components or reparent; walk by index and re-check. One a hook adds here is
    // created and enabled by AddComponent, the object being marked already: only those there
    // before are walked, or it would be enabled twice.
    const size_t count = object.components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component& c = *object.components_[i];
      if (c.destroyed_) {
        continue;
      }
      if (active) {
        CreateAndEnable(c);
      } else if (c.created_ && c.enabled_) {
        c.OnDisable();
      }
      if (object.activeInHierarchy_ != active) {
        return;  // a hook flipped the object back; that call has done the rest
      }
    }
  }
  // The children as they were before any hook ran, walked from one list: each call adds its own at
  // the end and takes them off again, so the calls below it, and hooks that come back in, leave
  // them where they were. An activation walks thousands of objects; a copy each would cost a heap
  // allocation.
  std::vector<GameObject*>& listed = refreshChildren_;
  const size_t from = listed.size();
  listed.insert(listed.end(), object.children_.begin(), object.children_.end());
  const size_t to = listed.size();
  for (size_t i = from; i < to; ++i) {
    GameObject* child = listed[i];
    if (child->parent_ == &object) {
      RefreshActive(*child, object.activeInHierarchy_);
    }
  }
  listed.resize(from);
}

void World::OnActiveChanged(GameObject& object) {
  if (object.building_) {
    return;
  }
  const bool wasActive = object.activeInHierarchy_;
  RefreshActive(object, object.parent_ == nullptr || object.parent_->activeInHierarchy_);
  // Checked once after the whole subtree has settled; the one call also stops routines owned by
  // descendants that went inactive with this object.
  if (wasActive && !object.activeInHierarchy_) {
    scheduler_.StopRoutinesOfInactiveOwners();
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  if (c.destroyed_ || !c.created_ || !c.object_->activeInHierarchy_) {
    return;
  }
  if (c.enabled_) {
    c.OnEnable();
    if (!c.started_) {
      pendingStart_.push_back(&c);
    }
  } else {
    c.OnDisable();
  }
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({time_ + delaySeconds, object.handle()});
    earliestDelayedDestroy_ = std::min(earliestDelayedDestroy_, delayedDestroys_.back().due);
  } else {
    destroyQueue_.push_back(object.handle());
  }
}

GameObject* World::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
  }
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // "/A/B/C" loses its leading slash, "A" picks the root and "B/C" is searched below it. The first
  // live root of that name decides; a second one with the same name is not tried.
  for (GameObject* root : roots_) {
    if (!root->destroyed_ && root->name_ == rootName) {
      return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

GameObject* World::Instantiate(std::string_view resourcePath, GameObject* parent, bool keepWorld,
                               std::string_view name) {
  if (templates_ == nullptr) {
    log_.EngineError("no object template at '" + std::string(resourcePath) + "': this world loads no templates");
    return nullptr;
  }
  GameObject* root = templates_->BuildTemplate(*this, resourcePath);
  if (root == nullptr) {
    return nullptr;  // the template source has logged why, naming the file
  }
  if (!name.empty()) {
    root->SetName(std::string(name));
  }
  if (parent != nullptr) {
    root->SetParent(parent, keepWorld);
  }
  // Comes last, so that the hooks it runs find the name and the parent already set.
  Activate(*root);
  return root;
}

uint32_t World::AddTypeList(const TypeInfo& type) {
  const auto list = static_cast<uint32_t>(typeLists_.size());
  typeLists_.emplace_back();
  typeListTypes_.push_back(&type);
  if (type.index >= typeListOf_.size()) {
    typeListOf_.resize(type.index + 1, kNoList);
  }
  if (typeListOf_[type.index] == kNoList) {
    typeListOf_[type.index] = list;
  }
  return list;
}

void World::SweepTypeLists() {
  // Sweeps only when more than half of the entries are gone, to spread the cost: with 10 filed, 5
  // gone are left in place and 6 trigger a sweep. Until then readers must check InScene before
  // following an entry's component pointer, which may outlive its component.
  if (gone_ * 2 <= filed_) {
    return;
  }
  filed_ = 0;
  for (std::vector<Filed>& list : typeLists_) {
    std::erase_if(list, [this](const Filed& f) { return !InScene(f.object); });
    filed_ += list.size();
  }
  gone_ = 0;
}

void World::NewWalk() const {
  if (walkMarks_.size() < slots_.size()) {
    walkMarks_.resize(slots_.size(), 0);
  }
  // A new stamp makes the marks of earlier walks stale without clearing them. When the counter
  // wraps to 0, the value of a fresh mark, the marks are really cleared and counting resumes at 1.
  if (++walkStamp_ == 0) {
    std::fill(walkMarks_.begin(), walkMarks_.end(), 0);
    walkStamp_ = 1;
  }
}

void World::MarkHolders(const std::vector<Filed>& entries) const {
  for (const Filed& f : entries) {
    if (!InScene(f.object)) {
      continue;  // gone, not swept yet
    }
    // Marks the holder and its ancestors. Meeting a marked object ends the climb, because the walk
    // that marked it has gone on to the root already, so shared ancestors are visited once.
    for (const GameObject* o = f.component->object_; o != nullptr && !Marked(*o); o = o->parent_) {
      walkMarks_[o->handle_.index] = walkStamp_;
    }
  }
}

Component* World::FindSingle(const TypeInfo& type, int* count) const {
  Component* found = nullptr;
  int n = 0;
  if (const uint32_t list = FindTypeList(type); list != kNoList) {
    for (const Filed& f : typeLists_[list]) {
      if (InScene(f.object) && !f.component->object_->destroyed_ && !f.component->destroyed_) {
        found = f.component;
        ++n;
      }
    }
  }
  if (count != nullptr) {
    *count = n;
  }
  return n == 1 ? found : nullptr;
}

void World::Invoke(Component& owner, std::string_view op, float delaySeconds) {
  const OpInfo* info = owner.type().FindOp(op);
  if (info == nullptr || info->arity != 0) {
    log_.EngineError("timed invocation of '" + std::string(op) + "': " + owner.type().name +
                     " has no such operation without arguments");
    return;
  }
  NoteScheduled(owner);
  scheduler_.Invoke(owner, *info, delaySeconds);
}

void World::RunStartPhase() {
  RunStarts();
}

void World::RunFrame() {
  ++frame_;
  time_ = static_cast<double>(frame_) * kFrameSeconds;
  graveyard_.clear();
  for (WorldSystem* s : inputSystems_) {
    s->Step(*this);
  }
  for (WorldSystem* s : triggerSystems_) {
    s->Step(*this);
  }
  RunStarts();
  RunFrameCalls();
  scheduler_.RunInvocations();
  scheduler_.RunRoutines(time_);
  for (WorldSystem* s : tweenSystems_) {
    s->Step(*this);
  }
  scheduler_.RunEndOfFrame();
  FlushDestroys();
}

void World::StartPending() {
  // The batches and the held-back list keep their memory from frame to frame: a dive starts a
  // thousand components at once. Not re-entered: starts run only from the frame.
  std::vector<Component*>& waiting = startsWaiting_;
  std::vector<Component*>& batch = startsBatch_;
  waiting.clear();
  while (!pendingStart_.empty()) {
    batch.clear();
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      if (c->destroyed_ || c->started_) {
        continue;
      }
      if (!c->IsLive()) {
        waiting.push_back(c);
        continue;
      }
      c->started_ = true;
      c->UpdateFrameReady();
      c->OnStart();
    }
  }
  pendingStart_.swap(waiting);
  heldStarts_ = pendingStart_.size();
}

void World::RunFrameCalls() {
  const size_t n = frameCalls_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = frameCalls_[i];
    if (c->frameReady_) {
      c->OnFrame();
    }
  }
}

void World::DestroyQueued() {
  earliestDelayedDestroy_ = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].due <= time_ + kTimeEpsilon) {
      destroyQueue_.push_back(delayedDestroys_[i].handle);
      delayedDestroys_[i] = delayedDestroys_.back();
      delayedDestroys_.pop_back();
    } else {
      earliestDelayedDestroy_ = std::min(earliestDelayedDestroy_, delayedDestroys_[i].due);
      ++i;
    }
  }
  if (destroyQueue_.empty()) {
    return;
  }
  // Destroy hooks may queue more; those wait for the next frame. Both lists keep their memory, so a
  // frame that destroys a pop-up allocates nothing.
  flushing_.swap(destroyQueue_);
  for (ObjectHandle h : flushing_) {
    if (GameObject* o = Resolve(h)) {
      DestroyNow(*o);
    }
  }
  flushing_.clear();
  SweepTypeLists();
  std::erase_if(frameCalls_, [](Component* c) { return c->destroyed_; });
  if (std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; }) != 0) {
    heldStarts_ = 0;  // which of them went is not kept: the next start phase looks at all
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.activeInHierarchy_) {
    object.activeSelf_ = false;
    RefreshActive(object, false);
    scheduler_.StopRoutinesOfInactiveOwners();
  }
  // Not re-entered: hooks can only queue destroys. Down the tree a level at a time, each object's
  // children listed once its own hooks have run, so what a destroy hook makes under it goes too.
  std::vector<GameObject*>& subtree = subtree_;
  subtree.assign(1, &object);
  for (size_t i = 0; i < subtree.size(); ++i) {
    GameObject* o = subtree[i];
    if (o->destroyed_) {
      // Listed twice: a hook took it, already listed, under an object listed after it.
      subtree[i] = nullptr;
      continue;
    }
    // By index, to the end as it grows: a destroy hook may add a component to its own object, which
    // must leave with it rather than stay on the frame list once the object is freed.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component* c = o->components_[k].get();
      if (c->created_ && !c->destroyed_) {
        c->OnDestroy();
      }
      c->destroyed_ = true;
      c->UpdateFrameReady();
      ++gone_;
      // Most components never had a routine or an invocation: a dive's fish and pop-ups go by the
      // hundred, and each would look through every one the scheduler holds.
      if (c->scheduled_ || strayScheduled_) {
        scheduler_.CancelInvokes(*c);
        scheduler_.StopRoutinesOf(*c);
      }
    }
    o->destroyed_ = true;
    live_.slots_[o->handle_.index].object = nullptr;
    for (WorldSystem* s : inputSystems_) {
      s->OnObjectDestroyed(*o);
    }
    for (WorldSystem* s : triggerSystems_) {
      s->OnObjectDestroyed(*o);
    }
    for (WorldSystem* s : tweenSystems_) {
      s->OnObjectDestroyed(*o);
    }
    for (GameObject* child : o->children_) {
      subtree.push_back(child);
    }
  }
  RemoveFromParent(object);
  ++componentSetVersion_;
  ++treeVersion_;
  for (GameObject* o : subtree) {
    if (o == nullptr) {
      continue;
    }
    const uint32_t index = o->handle_.index;
    // Components may still sit on the frame list until the caller compacts it; keep them alive by
    // parking the object until then.
    graveyard_.push_back(std::move(slots_[index].object));
    freeSlots_.push_back(index);
  }
}

void World::RemoveFromParent(GameObject& object) {
  ++treeVersion_;  // reparented, or gone
  auto& list = object.parent_ != nullptr ? object.parent_->children_ : roots_;
  auto it = std::find(list.begin(), list.end(), &object);
  if (it != list.end()) {
    list.erase(it);
    if (object.parent_ != nullptr && object.pointerTargets_ != 0) {
      object.parent_->CountPointerTargets(-static_cast<int32_t>(object.pointerTargets_));
    }
  }
  if (object.inCleanList_) {
    // Off the old parent's list too: a destroyed object must not be reached from it.
    std::erase(object.parent_->cleanChildren_, &object);
    object.inCleanList_ = false;
  }
}

void World::SetScreenSize(float width, float height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

Vec2 World::ScreenToCanvas(float x, float y) const {
  // Moves the origin to the middle: x = 0 gives -kCanvasWidth / 2, half the screen width gives 0
  // and the full width gives +kCanvasWidth / 2. The axes scale separately, and the screen size
  // must not be zero.
  return {x / screenWidth_ * kCanvasWidth - kCanvasWidth / 2, y / screenHeight_ * kCanvasHeight - kCanvasHeight / 2};
}

void World::Pause(bool paused) {
  // NOLINTNEXTLINE(modernize-loop-convert): a handler may create objects; indices survive the growth.
  for (size_t i = 0; i < slots_.size(); ++i) {
    GameObject* o = slots_[i].object.get();
    if (o == nullptr || o->destroyed_) {
      continue;
    }
    // NOLINTNEXTLINE(modernize-loop-convert): a handler may add components; indices survive the growth.
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      // Activity is not tested, so components of inactive objects hear of the pause too, provided
      // they were created.
      if (c.created_ && !c.destroyed_) {
        c.OnPause(paused);
      }
    }
  }
}

void World::Quit() {
  // NOLINTNEXTLINE(modernize-loop-convert): a handler may create objects; indices survive the growth.
  for (size_t i = 0; i < slots_.size(); ++i) {
    GameObject* o = slots_[i].object.get();
    if (o == nullptr || o->destroyed_) {
      continue;
    }
    // NOLINTNEXTLINE(modernize-loop-convert): a handler may add components; indices survive the growth.
    for (size_t k = 0; k < o->components_.size(); ++k) {
      Component& c = *o->components_[k];
      if (c.created_ && !c.destroyed_) {
        c.OnQuit();
      }
    }
  }
}

}  // namespace platform
