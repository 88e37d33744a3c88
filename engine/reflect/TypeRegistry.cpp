/*
 * Maps short type names to their TypeInfo in one process-wide table, without locking.
 */
#include "engine/reflect/TypeRegistry.h"

#include <unordered_map>

namespace Engine {
namespace {

// Created on first use, so registration does not depend on static initialisation order.
std::unordered_map<std::string_view, const TypeInfo*>& Types() {
  static std::unordered_map<std::string_view, const TypeInfo*> types;
  return types;
}

}  // namespace

// Key and pointer both refer into `type`, which must outlive the table; a repeated name replaces
// the earlier entry.
void TypeRegistry::Register(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  const auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

}  // namespace Engine
