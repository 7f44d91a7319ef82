/*
 * Turns the JSON of a scene or template file into a tree of ObjectDef. ParseScene and
 * ParseTemplate open the file and check its outer shape, then ParseObjectList, ParseObject and
 * ParseInclude call one another down the tree, with ParseComponent looking up types and fields in
 * the registry. A Context travels along and says which file is being read and which includes led
 * there. The first problem ends the parse: the method that finds it fills `error` and returns
 * false, and its callers pass that up. The two public parse methods write their result only on
 * success.
 */
#include "platform/scene_file/scene_file_parser.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/json_limits.h"
#include "platform/scene/type_registry.h"
#include "platform/services/asset_folder.h"

namespace platform {

// One Context belongs to one file. ParseInclude makes a fresh one, so a message about an included
// object names the file it was written in, not the file that includes it.
struct SceneFileParser::Context {
  std::string file;     // as the asset folder names it: "scenes/main.json"
  std::string display;  // as messages name it: "assets/scenes/main.json"
  // The files being read, outermost first: including one of them again would never end.
  std::vector<std::string> includeStack;
};

namespace {

// Gives a file one spelling, because the include check compares these texts:
// "/scenes/old/../main.json" and "scenes/main.json" both become "scenes/main.json". The work is on
// the text alone; the disk is not asked.
std::string NormalFile(std::string_view file) {
  while (!file.empty() && (file.front() == '/' || file.front() == '\\')) {
    file.remove_prefix(1);
  }
  return std::filesystem::path(file).lexically_normal().generic_string();
}

// Puts a message together from the outside in, as in "assets/scenes/main.json: Boat/Net: layer:
// expected a whole number".
std::string Located(const std::string& display, const std::string& path, const std::string& field,
                    const std::string& reason) {
  return display + ": " + path + ": " + field + ": " + reason;
}

// A scene root has an empty parent path, so its path is just its name, "Boat". A child "Net" of it
// becomes "Boat/Net".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
  // A template's root is "."; its children are named from it without a prefix.
  if (parentPath.empty() || parentPath == ".") {
    return name;
  }
  return parentPath + "/" + name;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader needs.
std::string StripExceptionTag(const std::string& what) {
  // rfind from position 0 matches only at the very start, so it is a prefix test. A message
  // without the tag comes back whole.
  const size_t close = what.find("] ");
  return what.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what;
}

// Two numbers are enough, and the third part is then 0: [4, 5] reads as (4, 5, 0). `out` is
// written only after every part has proved to be a number.
bool ReadVec3(const OrderedValue& v, Vec3& out) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) {
    return false;
  }
  float parts[3] = {0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) {
      return false;
    }
    parts[i] = v[i].get<float>();
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

}  // namespace

std::string SceneFileParser::DisplayName(std::string_view file) {
  return "assets/" + NormalFile(file);
}

bool SceneFileParser::ReadDocument(std::string_view file, const std::string& display, OrderedValue& out,
                                   std::string& error) {
  std::string text;
  std::string readError;
  if (!assets_.ReadText(file, text, &readError)) {
    error = display + ": " + readError;
    return false;
  }
  // This looks at the raw text before the parse, so no tree is built for a document that is
  // refused for its nesting.
  if (const std::string place = JsonTooDeep(text); !place.empty()) {
    error = display + ": " + JsonTooDeepMessage(place);
    return false;
  }
  // The parser throws on bad syntax. Catching it here keeps to the rule of the other methods,
  // which report by returning false with `error` filled.
  try {
    out = OrderedValue::parse(text);
  } catch (const std::exception& e) {
    error = display + ": not valid JSON: " + StripExceptionTag(e.what());
    return false;
  }
  return true;
}

// The file goes on the include stack before its content is read, so a file that includes itself is
// already caught at the first include.
bool SceneFileParser::OpenTopLevel(std::string_view file, Context& ctx, OrderedValue& doc, std::string& error) {
  ctx.file = NormalFile(file);
  ctx.display = DisplayName(file);
  ctx.includeStack.push_back(ctx.file);
  return ReadDocument(ctx.file, ctx.display, doc, error);
}

bool SceneFileParser::ParseScene(std::string_view file, std::vector<ObjectDef>& out, std::string& error) {
  Context ctx;
  OrderedValue doc;
  if (!OpenTopLevel(file, ctx, doc, error)) {
    return false;
  }
  // The order of the tests matters: `doc` is not const, and indexing it with a missing key would
  // add that key. The size test refuses any key beside "objects".
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc.size() != 1) {
    error = ctx.display + R"(: a scene file is {"objects": [OBJECT, ...]})";
    return false;
  }
  // Objects are gathered in a local list, so a failure halfway leaves the caller's `out` as it
  // was.
  std::vector<ObjectDef> objects;
  if (!ParseObjectList(doc["objects"], "", ctx, objects, error)) {
    return false;
  }
  out = std::move(objects);
  return true;
}

bool SceneFileParser::ParseTemplate(std::string_view file, ObjectDef& out, std::string& error) {
  Context ctx;
  OrderedValue doc;
  if (!OpenTopLevel(file, ctx, doc, error)) {
    return false;
  }
  if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object() || doc.size() != 1) {
    error = ctx.display + R"(: a template file is {"object": OBJECT})";
    return false;
  }
  ObjectDef root;
  // The path "." marks the template's root. ChildPath drops it again, so a child is called "Label"
  // and not "./Label".
  if (!ParseObject(doc["object"], ".", ctx, root, error)) {
    return false;
  }
  out = std::move(root);
  return true;
}

// Appends the entries to `out` in file order. An include writes into the same list at its place,
// so its objects become siblings of those written here.
bool SceneFileParser::ParseObjectList(const OrderedValue& list, const std::string& parentPath, Context& ctx,
                                      std::vector<ObjectDef>& out, std::string& error) {
  const std::string where = parentPath.empty() ? "(scene root)" : parentPath;
  for (size_t i = 0; i < list.size(); ++i) {
    const OrderedValue& entry = list[i];
    // One "include" key is enough to treat the entry as an include. Other keys beside it are
    // refused in ParseInclude.
    if (entry.is_object() && entry.contains("include")) {
      if (!ParseInclude(entry, parentPath, ctx, out, error)) {
        return false;
      }
      continue;
    }
    if (!entry.is_object()) {
      error = Located(ctx.display, where, "children[" + std::to_string(i) + "]", "expected an object or an include");
      return false;
    }
    // Until the name is known to be good, messages name the object by its index, as in
    // "Boat/<object 2>".
    std::string path = ChildPath(parentPath, "<object " + std::to_string(i) + ">");
    // The name is read ahead of the other keys because ParseObject needs the finished path for its
    // messages and for the paths of the children.
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
      error = Located(ctx.display, path, "name", "required, a non-empty text");
      return false;
    }
    path = ChildPath(parentPath, name->get<std::string>());
    ObjectDef object;
    if (!ParseObject(entry, path, ctx, object, error)) {
      return false;
    }
    out.push_back(std::move(object));
  }
  // Paths must name one object each, or references could not be written down.
  for (size_t i = 0; i < out.size(); ++i) {
    for (size_t k = i + 1; k < out.size(); ++k) {
      if (out[i].name == out[k].name) {
        error = Located(out[k].file, out[k].path, "name", "another object at this path has the same name");
        return false;
      }
    }
  }
  return true;
}

// `include` must have the key "include", as ParseObjectList has checked: indexing a const value
// with a missing key is not allowed. `parentPath` goes on unchanged, so included objects get paths
// as if written at this place.
bool SceneFileParser::ParseInclude(const OrderedValue& include, const std::string& parentPath, Context& ctx,
                                   std::vector<ObjectDef>& out, std::string& error) {
  const std::string where = parentPath.empty() ? "(scene root)" : parentPath;
  if (include.size() != 1 || !include["include"].is_string()) {
    error = Located(ctx.display, where, "include", R"(an include is {"include": "scenes/....json"})");
    return false;
  }
  const std::string raw = include["include"].get<std::string>();
  // The path is tested as the author wrote it, before NormalFile strips leading slashes from it.
  if (assets_.Resolve(raw).empty()) {
    error = Located(ctx.display, where, "include", "'" + ShortQuote(raw) + "' is outside the asset folder");
    return false;
  }
  Context inner;
  inner.file = NormalFile(raw);
  inner.display = DisplayName(raw);
  // Only the chain that leads here is searched. If main includes a and a includes main, that is
  // refused; if main includes a in two different places, that is allowed.
  if (std::find(ctx.includeStack.begin(), ctx.includeStack.end(), inner.file) != ctx.includeStack.end()) {
    error = Located(ctx.display, where, "include", "'" + inner.file + "' is included twice on one path");
    return false;
  }
  // The chain is copied, not shared, so this file is gone from it again when the next sibling
  // include is read.
  inner.includeStack = ctx.includeStack;
  inner.includeStack.push_back(inner.file);
  OrderedValue doc;
  if (!ReadDocument(inner.file, inner.display, doc, error)) {
    // `error` already starts with the included file's name. Wrapping it adds the place of the
    // include, so the message names both files.
    error = Located(ctx.display, where, "include", error);
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array() || doc.size() != 1) {
    error = inner.display + R"(: an included file is a scene file, {"objects": [OBJECT, ...]})";
    return false;
  }
  return ParseObjectList(doc["objects"], parentPath, inner, out, error);
}

// Keys are taken in file order, an unknown one is an error, and one left out keeps the default in
// ObjectDef.
bool SceneFileParser::ParseObject(const OrderedValue& json, const std::string& path, Context& ctx, ObjectDef& out,
                                  std::string& error) {
  // File and path are set before any key is read, since ParseComponent builds its messages from
  // them.
  out.file = ctx.display;
  out.path = path;
  auto fail = [&](const std::string& key, const std::string& reason) {
    error = Located(ctx.display, path, key, reason);
    return false;
  };
  for (const auto& [key, value] : json.items()) {
    if (key == "name") {
      if (!value.is_string() || value.get<std::string>().empty()) {
        return fail(key, "required, a non-empty text");
      }
      out.name = value.get<std::string>();
    } else if (key == "active") {
      if (!value.is_boolean()) {
        return fail(key, "expected true or false, got " + ShortQuote(value.dump()));
      }
      out.active = value.get<bool>();
    } else if (key == "layer") {
      // 2.0 is refused as well, because the JSON library holds it as a floating-point number.
      if (!value.is_number_integer()) {
        return fail(key, "expected a whole number, got " + ShortQuote(value.dump()));
      }
      out.layer = value.get<int>();
    } else if (key == "position" || key == "rotation" || key == "scale") {
      Vec3& target = key == "position" ? out.position : key == "rotation" ? out.rotation : out.scale;
      // One of the three keys is enough. The build then sets all three, the others with their
      // defaults.
      out.placed = true;
      if (!ReadVec3(value, target)) {
        return fail(key, "expected a list of 3 numbers, got " + ShortQuote(value.dump()));
      }
    } else if (key == "components") {
      if (!value.is_array()) {
        return fail(key, "expected a list of components");
      }
      for (size_t i = 0; i < value.size(); ++i) {
        ComponentDef c;
        if (!ParseComponent(value[i], i, out, c, error)) {
          return false;
        }
        out.components.push_back(std::move(c));
      }
    } else if (key == "children") {
      // Only the shape is checked inside the loop; the entries are parsed after it.
      if (!value.is_array()) {
        return fail(key, "expected a list of objects and includes");
      }
    } else {
      return fail(key, "unknown object key");
    }
  }
  // This catches a template root without a "name" key. Entries of a list had their name checked in
  // ParseObjectList.
  if (out.name.empty()) {
    return fail("name", "required, a non-empty text");
  }
  // Children last, whatever the key order: their paths need this object's name.
  const auto children = json.find("children");
  if (children != json.end()) {
    return ParseObjectList(*children, path, ctx, out.children, error);
  }
  return true;
}

// Finds the type first, wherever its key stands, because the other keys have a meaning only for
// that type. `out` keeps plain pointers to the type and its fields, so the registry's entries must
// outlive the definition.
bool SceneFileParser::ParseComponent(const OrderedValue& json, size_t index, const ObjectDef& owner, ComponentDef& out,
                                     std::string& error) {
  const std::string slot = "components[" + std::to_string(index) + "]";
  if (!json.is_object()) {
    error = Located(owner.file, owner.path, slot, "expected a component object");
    return false;
  }
  const auto type = json.find("type");
  if (type == json.end() || !type->is_string()) {
    error = Located(owner.file, owner.path, slot + ".type", "required, the name of a component type");
    return false;
  }
  const std::string typeName = type->get<std::string>();
  out.type = registry_.Find(typeName);
  if (out.type == nullptr) {
    error = Located(owner.file, owner.path, typeName, "unknown component type '" + ShortQuote(typeName) + "'");
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    if (key == "type") {
      continue;
    }
    // "enabled" is taken before the fields are searched, so a field of that name in a component
    // type cannot be set from a file.
    if (key == "enabled") {
      if (!value.is_boolean()) {
        error = Located(owner.file, owner.path, typeName + ".enabled", "expected true or false");
        return false;
      }
      out.enabled = value.get<bool>();
      continue;
    }
    const FieldInfo* field = out.type->FindField(key);
    const std::string member = typeName + "." + key;
    if (field == nullptr) {
      error = Located(owner.file, owner.path, member, typeName + " has no field or property '" + ShortQuote(key) + "'");
      return false;
    }
    // A member without a setter can be read but not written, so naming it in a file is an error
    // here and not first during the build.
    if (!field->set) {
      error = Located(owner.file, owner.path, member, "read-only");
      return false;
    }
    out.fields.push_back({field, Value(value)});
  }
  return true;
}

}  // namespace platform
