#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_file/scene_defs.h"

namespace platform {

class AssetFolder;
class TypeRegistry;

// Reads scene and template files from the asset folder into checked object descriptions. Everything
// that can be checked without building objects is checked here: JSON syntax, object keys and their
// value types, component types, field names, includes. References and field values are checked when
// the loader sets them on the built objects.
class SceneFileParser {
 public:
  SceneFileParser(const AssetFolder& assets, const TypeRegistry& registry) : assets_(assets), registry_(registry) {}

  // A scene file: {"objects": [OBJECT | INCLUDE, ...]}. Paths in messages start at the scene root.
  bool ParseScene(std::string_view file, std::vector<ObjectDef>& out, std::string& error);
  // A template file: {"object": OBJECT}. Paths in messages start at the template root, ".".
  bool ParseTemplate(std::string_view file, ObjectDef& out, std::string& error);

  // How messages name a file of the asset folder: "assets/scenes/main.json".
  static std::string DisplayName(std::string_view file);

 private:
  struct Context;

  bool ReadDocument(std::string_view file, const std::string& display, OrderedValue& out, std::string& error);
  // Starts the include chain at a scene or template file and reads it.
  bool OpenTopLevel(std::string_view file, Context& ctx, OrderedValue& doc, std::string& error);
  bool ParseObjectList(const OrderedValue& list, const std::string& parentPath, Context& ctx,
                       std::vector<ObjectDef>& out, std::string& error);
  bool ParseInclude(const OrderedValue& include, const std::string& parentPath, Context& ctx,
                    std::vector<ObjectDef>& out, std::string& error);
  bool ParseObject(const OrderedValue& json, const std::string& path, Context& ctx, ObjectDef& out, std::string& error);
  bool ParseComponent(const OrderedValue& json, size_t index, const ObjectDef& owner, ComponentDef& out,
                      std::string& error);

  const AssetFolder& assets_;
  const TypeRegistry& registry_;
};

}  // namespace platform
