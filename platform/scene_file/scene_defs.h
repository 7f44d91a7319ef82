#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value.h"

namespace platform {

struct FieldInfo;
struct TypeInfo;

// Scene files are read keeping their key order: fields are set in the order the file gives them.
using OrderedValue = nlohmann::ordered_json;

// One component of an object as a scene or template file describes it, checked against the
// registry: its type exists and every key names a settable field or property.
struct ComponentDef {
  const TypeInfo* type = nullptr;
  bool enabled = true;  // a component may start switched off, as an idle trigger does
  struct FieldValue {
    const FieldInfo* field = nullptr;
    Value value;
  };
  std::vector<FieldValue> fields;  // in file order
};

// One object of a scene or template file, with includes already spliced in. `file` and `path` are
// what error messages name: the file the object was written in and its path as the author sees it.
struct ObjectDef {
  std::string name;
  bool active = true;
  int layer = 0;
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
  // The file gives a position, rotation or scale. Otherwise the object stays where a new one starts
  // (at the origin, unturned, at scale one), and the build spares every instance the three setters.
  bool placed = false;
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  std::string file;
  std::string path;
};

}  // namespace platform
