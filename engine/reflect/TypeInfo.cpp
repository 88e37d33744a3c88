#include "engine/reflect/TypeInfo.h"

namespace Engine {

const Method* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (!t->methodsBuilt_) {
      MethodList list;
      // A base's declaration is inherited by name lookup; only keep what this type adds itself.
      if (t->declareMethods && (!t->base || t->declareMethods != t->base->declareMethods))
        t->declareMethods(list);
      t->methods_ = list.Take();
      t->methodsBuilt_ = true;
    }
    for (const Method& m : t->methods_)
      if (m.name == methodName) return &m;
  }
  return nullptr;
}

}  // namespace Engine
