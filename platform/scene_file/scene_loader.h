#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/scene_file/scene_defs.h"
#include "platform/scene_file/scene_file_parser.h"

namespace platform {

class AssetFolder;
class Log;

// Builds scenes and object templates from the asset folder into a world (the file format is
// assets/FORMAT.md). Two passes: every object and component of the file is created first, then the
// fields are set in file order, so a reference may point at an object written further down.
//
// A load either succeeds whole or leaves nothing usable behind: on any error the objects it made are
// handed to World::Destroy before they ever ran a hook, and the message names the file, the object
// path and the field.
//
// Templates are read and checked once, then built from the cached description for every instance:
// a dive builds hundreds. Field values that decode alone are decoded then too (FieldInfo::bind);
// references, and values refused, go through the field's setter on every build, as the file has
// them, so that each instance fails or resolves exactly as the first.
class SceneLoader final : public TemplateSource {
 public:
  SceneLoader(const AssetFolder& assets, const TypeRegistry& registry, Log& log);
  ~SceneLoader() override;
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // Loads the scene file `file` ("scenes/main.json") and activates its roots (creation and enable
  // hooks run; start waits for the world's start phase). The file and its includes are read once,
  // like each template: every later load builds from what was parsed then.
  bool LoadScene(World& world, std::string_view file, std::string& error, std::vector<GameObject*>* roots = nullptr);

  // Builds the template "FishPrefab/fish3" from templates/FishPrefab/fish3.json, at the world root,
  // without running any hook. Null with `error` set when it does not load.
  GameObject* BuildTemplate(World& world, std::string_view resourcePath, std::string& error);
  // The world's way in (World::Instantiate): a template that fails writes one engine line, the
  // first time.
  GameObject* BuildTemplate(World& world, std::string_view resourcePath) override;

 private:
  // A reference field a component needs, the component named by its place in build order.
  struct RequiredField {
    size_t component;
    const ObjectDef* object;
    const TypeInfo* type;
    const std::string* name;
    const FieldInfo* field;
  };
  // One field to set on a built component, named by its place in build order.
  struct FieldStep {
    size_t component;
    const ObjectDef* object;
    const TypeInfo* type;
    const ComponentDef::FieldValue* field;
    FieldInfo::BoundSet bound;  // the value decoded once; null where it is set from the file's value
  };
  // What a tree of objects takes to build, worked out once per template.
  struct BuildPlan {
    size_t components = 0;
    bool allBound = true;                 // every value decoded once: a build sets them with no references to resolve
    std::vector<FieldStep> steps;         // in file order
    std::vector<RequiredField> required;  // in build order, each type's fields by name
  };
  struct CachedTemplate {
    bool ok = false;
    ObjectDef def;
    BuildPlan plan;
    std::string error;
    bool reported = false;  // its failure is in the log already
  };
  // A scene file as parsed, kept: every launch of the game loads the same scene.
  struct CachedScene {
    bool ok = false;
    std::vector<ObjectDef> defs;
    BuildPlan plan;
    std::string error;
  };
  class Build;
  // A build's lists, kept for the next build: a dive builds hundreds of templates.
  struct BuildLists {
    std::vector<GameObject*> roots;
    std::vector<Component*> built;  // every component, in build order
  };

  static void AddToPlan(const ObjectDef& def, BuildPlan& plan);

  CachedTemplate& Template(std::string_view resourcePath);
  const CachedScene& Scene(std::string_view file);
  GameObject* BuildFrom(World& world, const CachedTemplate& t, std::string& error);

  SceneFileParser parser_;
  Log& log_;
  // Looked up by hash, not by walking a tree of names: a dive asks for its fish by name, hundreds of times.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::unique_ptr<CachedTemplate>, NameHash, std::equal_to<>> templates_;
  std::map<std::string, std::unique_ptr<CachedScene>, std::less<>> scenes_;
  // One per build under way at most, the first `buildsUnderWay_` in use. A deque, so that growing it
  // leaves the lists of the builds under way where they are.
  std::deque<BuildLists> lists_;
  size_t buildsUnderWay_ = 0;
};

}  // namespace platform
