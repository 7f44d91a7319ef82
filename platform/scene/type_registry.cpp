/*
 * Keeps component type descriptions in registration order and finds them by name or C++ type,
 * through maps pointing at entries that types_ owns.
 */
#include "platform/scene/type_registry.h"

namespace platform {

TypeInfo& TypeRegistry::Add(std::string name, std::type_index cppType,
                            std::function<std::unique_ptr<Component>()> create) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->cppType = cppType;
  info->create = std::move(create);
  // Taken before the push, so the third type added gets 2.
  info->index = static_cast<uint32_t>(types_.size());
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  // A repeated name or C++ type turns its look-up to the newer entry; the older stays in types_.
  byName_[raw->name] = raw;
  byCpp_[cppType] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
  auto it = byCpp_.find(cppType);
  return it == byCpp_.end() ? nullptr : it->second;
}

// Hands out the shared entry itself, so additions show through both Find overloads.
TypeInfo* TypeRegistry::FindToExtend(std::type_index cppType) {
  auto it = byCpp_.find(cppType);
  return it == byCpp_.end() ? nullptr : it->second;
}

}  // namespace platform
