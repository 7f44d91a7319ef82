#include "platform/scene_file/scene_loader.h"

#include "platform/core/log.h"
#include "platform/scene/type_registry.h"

namespace platform {

// One object tree being built: the objects made so far and the fields still to set.
class SceneLoader::Build {
 public:
  Build(World& world, bool inTemplate) : world_(world), inTemplate_(inTemplate) {}

  // Pass one: the object, its components and its children, with no hook run.
  GameObject* Create(const ObjectDef& def, GameObject* parent) {
    GameObject* o = world_.CreateObject(def.name, parent);
    if (parent == nullptr) {
      roots_.push_back(o);
    }
    o->SetActive(def.active);
    o->SetLayer(def.layer);
    o->SetLocalPosition(def.position);
    o->SetLocalEulerAngles(def.rotation);
    o->SetLocalScale(def.scale);
    for (const ComponentDef& c : def.components) {
      Component* component = world_.AddComponent(*o, *c.type);
      component->SetEnabled(c.enabled);
      for (const ComponentDef::FieldValue& f : c.fields) {
        pending_.push_back({component, &def, c.type, &f});
      }
    }
    for (const ObjectDef& child : def.children) {
      Create(child, o);
    }
    return o;
  }

  // Pass two: every field in file order, references resolved against what pass one made.
  bool SetFields(std::string& error) {
    FieldContext ctx;
    ctx.world = &world_;
    ctx.resolve = [this](std::string_view path) { return Resolve(path); };
    for (const Pending& p : pending_) {
      ctx.error.clear();
      if (!p.field->field->set(*p.component, p.field->value, ctx)) {
        error = p.object->file + ": " + p.object->path + ": " + p.type->name + "." + p.field->field->name + ": " +
                (ctx.error.empty() ? "value " + p.field->value.dump() + " is not accepted" : ctx.error);
        return false;
      }
    }
    return true;
  }

  // Hands everything made to the world's deferred destroy; none of it has run a hook.
  void Discard() {
    for (GameObject* root : roots_) {
      world_.Destroy(*root);
    }
    roots_.clear();
  }

  [[nodiscard]] const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  struct Pending {
    Component* component;
    const ObjectDef* object;
    const TypeInfo* type;
    const ComponentDef::FieldValue* field;
  };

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
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
      if (root->name() == rootName) {
        return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
      }
    }
    return nullptr;
  }

  World& world_;
  bool inTemplate_;
  std::vector<GameObject*> roots_;
  std::vector<Pending> pending_;
};

SceneLoader::SceneLoader(const AssetFolder& assets, const TypeRegistry& registry, Log& log)
    : parser_(assets, registry), log_(log) {}

bool SceneLoader::LoadScene(World& world, std::string_view file, std::string& error, std::vector<GameObject*>* roots) {
  std::vector<ObjectDef> defs;
  if (!parser_.ParseScene(file, defs, error)) {
    return false;
  }
  Build build(world, false);
  for (const ObjectDef& def : defs) {
    build.Create(def, nullptr);
  }
  if (!build.SetFields(error)) {
    build.Discard();
    return false;
  }
  for (GameObject* root : build.roots()) {
    world.Activate(*root);
  }
  if (roots != nullptr) {
    *roots = build.roots();
  }
  return true;
}

const SceneLoader::CachedTemplate& SceneLoader::Template(std::string_view resourcePath) {
  auto it = templates_.find(resourcePath);
  if (it != templates_.end()) {
    return *it->second;
  }
  auto entry = std::make_unique<CachedTemplate>();
  entry->ok = parser_.ParseTemplate("templates/" + std::string(resourcePath) + ".json", entry->def, entry->error);
  return *templates_.emplace(std::string(resourcePath), std::move(entry)).first->second;
}

GameObject* SceneLoader::BuildTemplate(World& world, std::string_view resourcePath, std::string& error) {
  const CachedTemplate& t = Template(resourcePath);
  if (!t.ok) {
    error = t.error;
    return nullptr;
  }
  Build build(world, true);
  GameObject* root = build.Create(t.def, nullptr);
  if (!build.SetFields(error)) {
    build.Discard();
    return nullptr;
  }
  return root;
}

GameObject* SceneLoader::BuildTemplate(World& world, std::string_view resourcePath) {
  std::string error;
  GameObject* root = BuildTemplate(world, resourcePath, error);
  if (root == nullptr) {
    log_.EngineError(error);
  }
  return root;
}

}  // namespace platform
