/*
 * Builds live objects from parsed scene and template files. The first request for a file parses it
 * and flattens its definitions into a plan of field steps, and both are cached for later builds. A
 * Build then makes all objects and components before it sets any field, so a reference may point
 * to an object that comes later in the file. If a field fails, everything made is handed back for
 * destruction. LoadScene activates the finished roots itself, while a template's root is returned
 * without that step.
 */
#include "platform/scene_file/scene_loader.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/scene/type_registry.h"

namespace platform {

// One object tree being built: the objects and components made so far.
class SceneLoader::Build {
 public:
  // The lists come from the loader and are reused from build to build. The plan knows the number
  // of components, so `built_` need not grow during the build.
  Build(SceneLoader& loader, World& world, bool inTemplate, const BuildPlan& plan)
      : loader_(loader), world_(world), inTemplate_(inTemplate), plan_(plan), lists_(Borrow(loader)) {
    built_.reserve(plan.components);
  }
  // Clearing keeps the memory for the next build at this depth. Lowering the count gives back the
  // list taken last, so builds must end in the reverse order of their start.
  ~Build() {
    roots_.clear();
    built_.clear();
    --loader_.buildsUnderWay_;
  }
  Build(const Build&) = delete;
  Build& operator=(const Build&) = delete;

  // Pass one: the object, its components and its children, with no hook run.
  GameObject* Create(const ObjectDef& def, GameObject* parent) {
    GameObject* o = world_.CreateObject(def.name, parent);
    if (parent == nullptr) {
      roots_.push_back(o);
    }
    o->SetActive(def.active);
    o->SetLayer(def.layer);
    if (def.placed) {
      o->SetLocalPosition(def.position);
      o->SetLocalEulerAngles(def.rotation);
      o->SetLocalScale(def.scale);
    }
    o->ReserveComponents(def.components.size());
    for (const ComponentDef& c : def.components) {
      Component* component = world_.AddComponent(*o, *c.type);
      if (!c.enabled) {
        component->SetEnabled(false);  // a new component starts enabled
      }
      // The position in `built_` is the index the plan uses. An object with two components and a
      // child with one gives 0 and 1, then 2.
      built_.push_back(component);
    }
    for (const ObjectDef& child : def.children) {
      Create(child, o);
    }
    return o;
  }

  // Pass two: every field in file order, references resolved against what pass one made.
  bool SetFields(std::string& error) {
    // When every step was bound in advance, no step can report an error and no FieldContext is
    // needed, so the steps just run.
    if (plan_.allBound) {
      for (const FieldStep& step : plan_.steps) {
        step.bound(*built_[step.component]);
      }
      return plan_.required.empty() || CheckRequired(error);
    }
    FieldContext ctx;
    ctx.world = &world_;
    ctx.resolve = [this](std::string_view path) { return Resolve(path); };
    for (const FieldStep& step : plan_.steps) {
      Component& component = *built_[step.component];
      if (step.bound) {
        step.bound(component);
        continue;
      }
      // Cleared for each step, so that a setter failing without a message gets the text that
      // quotes its value.
      ctx.error.clear();
      if (!step.field->field->set(component, step.field->value, ctx)) {
        error = step.object->file + ": " + step.object->path + ": " + step.type->name + "." + step.field->field->name +
                ": " +
                (ctx.error.empty() ? "value " + ShortQuote(step.field->value.dump()) + " is not accepted" : ctx.error);
        return false;
      }
    }
    return CheckRequired(error);
  }

  // Hands everything made to the world's deferred destroy; none of it has run a hook.
  void Discard() {
    // Every other object made hangs below one of these roots, so only the roots are passed on.
    for (GameObject* root : roots_) {
      world_.Destroy(*root);
    }
    roots_.clear();
  }

  // Refers to the borrowed list, which the destructor empties. A caller that needs the roots for
  // longer must copy them.
  [[nodiscard]] const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  // Hands out lists by depth: the first build gets list 0, and one started while that is still
  // alive gets list 1. Builds hold references to their lists, so growing `lists_` must leave the
  // existing ones in place.
  static BuildLists& Borrow(SceneLoader& loader) {
    if (loader.buildsUnderWay_ == loader.lists_.size()) {
      loader.lists_.emplace_back();
    }
    return loader.lists_[loader.buildsUnderWay_++];
  }

  // Every reference a component cannot do without must point somewhere once the fields are set.
  bool CheckRequired(std::string& error) const {
    // Reads each field back from the component, so a reference left out of the file is found as
    // well as one set to null.
    for (const RequiredField& r : plan_.required) {
      if (r.field->get(*built_[r.component]).is_null()) {
        error = r.object->file + ": " + r.object->path + ": " + r.type->name + "." + *r.name +
                ": required, the path of the object it needs";
        return false;
      }
    }
    return true;
  }

  [[nodiscard]] GameObject* Resolve(std::string_view path) const {
    if (roots_.empty()) {
      return nullptr;
    }
    if (inTemplate_) {
      // "." is the template's root; "Label/Text" and "./Label/Text" a descendant.
      if (path == ".") {
        return roots_.front();
      }
      if (path.rfind("./", 0) == 0) {
        path.remove_prefix(2);
      }
      return path.empty() ? nullptr : roots_.front()->Find(path);
    }
    // In a scene the first part of the path picks the root and the rest is searched below it:
    // "Boat/Net/Rope" takes root "Boat" and looks for "Net/Rope". The parser refuses two roots of
    // one name, so the first match is the only one.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
      if (root->name() == rootName) {
        return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
      }
    }
    return nullptr;
  }

  SceneLoader& loader_;
  World& world_;
  bool inTemplate_;
  const BuildPlan& plan_;
  // Must stay declared before `roots_` and `built_`, which are bound to its members when the Build
  // is constructed.
  BuildLists& lists_;
  std::vector<GameObject*>& roots_ = lists_.roots;
  std::vector<Component*>& built_ = lists_.built;
};

// Steps point into the definitions and the registry's types, so `def` must not move or change once
// it is planned.
void SceneLoader::AddToPlan(const ObjectDef& def, BuildPlan& plan) {
  // The order Build::Create makes things in: an object's components, then its children.
  for (const ComponentDef& c : def.components) {
    for (const ComponentDef::FieldValue& f : c.fields) {
      // `plan.components` is still the index of the component at hand; it goes up only after its
      // fields. A field without `bind` gets an empty setter, and SetFields then uses the field's
      // own `set`.
      plan.steps.push_back({plan.components, &def, c.type, &f, f.field->bind ? f.field->bind(f.value) : nullptr});
      plan.allBound = plan.allBound && plan.steps.back().bound;
    }
    // Goes through all fields of the type, not just those in the file, or a required field the
    // file leaves out would go unnoticed.
    for (const auto& [name, field] : c.type->fields) {
      if (field.required) {
        plan.required.push_back({plan.components, &def, c.type, &name, &field});
      }
    }
    ++plan.components;
  }
  for (const ObjectDef& child : def.children) {
    AddToPlan(child, plan);
  }
}

SceneLoader::SceneLoader(const AssetFolder& assets, const TypeRegistry& registry, Log& log)
    : parser_(assets, registry), log_(log) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::LoadScene(World& world, std::string_view file, std::string& error, std::vector<GameObject*>* roots) {
  const CachedScene& scene = Scene(file);
  if (!scene.ok) {
    error = scene.error;
    return false;
  }
  Build build(*this, world, false, scene.plan);
  for (const ObjectDef& def : scene.defs) {
    build.Create(def, nullptr);
  }
  if (!build.SetFields(error)) {
    build.Discard();
    return false;
  }
  // Activation waits until the fields of all roots are set, so no root becomes active while
  // another is half built.
  for (GameObject* root : build.roots()) {
    world.Activate(*root);
  }
  if (roots != nullptr) {
    *roots = build.roots();
  }
  return true;
}

// A failed parse is cached too, with its error, so asking again does not read the file again. The
// key is the text as given: two spellings of one file make two entries.
const SceneLoader::CachedScene& SceneLoader::Scene(std::string_view file) {
  auto it = scenes_.find(file);
  if (it != scenes_.end()) {
    return *it->second;
  }
  // Held by pointer, so the plan's pointers into `defs` and the returned reference stay good when
  // the map takes in more entries.
  auto entry = std::make_unique<CachedScene>();
  entry->ok = parser_.ParseScene(file, entry->defs, entry->error);
  if (entry->ok) {
    for (const ObjectDef& def : entry->defs) {
      AddToPlan(def, entry->plan);
    }
  }
  return *scenes_.emplace(std::string(file), std::move(entry)).first->second;
}

SceneLoader::CachedTemplate& SceneLoader::Template(std::string_view resourcePath) {
  auto it = templates_.find(resourcePath);
  if (it != templates_.end()) {
    return *it->second;
  }
  auto entry = std::make_unique<CachedTemplate>();
  // The resource path has neither folder nor extension: "ui/Label" reads
  // "templates/ui/Label.json".
  entry->ok = parser_.ParseTemplate("templates/" + std::string(resourcePath) + ".json", entry->def, entry->error);
  if (entry->ok) {
    AddToPlan(entry->def, entry->plan);
  }
  return *templates_.emplace(std::string(resourcePath), std::move(entry)).first->second;
}

// Leaves reporting to the caller: `error` is filled on every failure and nothing is logged.
GameObject* SceneLoader::BuildTemplate(World& world, std::string_view resourcePath, std::string& error) {
  return BuildFrom(world, Template(resourcePath), error);
}

GameObject* SceneLoader::BuildTemplate(World& world, std::string_view resourcePath) {
  CachedTemplate& t = Template(resourcePath);
  std::string error;
  GameObject* root = BuildFrom(world, t, error);
  // A sea of fish asks for the same broken template many times; one line names it.
  if (root == nullptr && !t.reported) {
    t.reported = true;
    log_.EngineError(error);
  }
  return root;
}

// Returns null with `error` filled if the parse or a field failed. The root it returns has not
// been activated here, unlike those of LoadScene.
GameObject* SceneLoader::BuildFrom(World& world, const CachedTemplate& t, std::string& error) {
  if (!t.ok) {
    error = t.error;
    return nullptr;
  }
  Build build(*this, world, true, t.plan);
  GameObject* root = build.Create(t.def, nullptr);
  if (!build.SetFields(error)) {
    build.Discard();
    return nullptr;
  }
  return root;
}

}  // namespace platform
