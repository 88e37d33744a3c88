#include "engine/core/Instantiate.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/FieldCopier.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

struct Pair {
  Object* source;
  Object* copy;
};

// Pass one: the structure, outside the scene so that no hook runs yet.
void CopyStructure(const SceneObject& src, SceneObject& dst, FieldCopier::Remap& remap,
                   std::vector<Pair>& pairs) {
  remap[FieldCopier::Key(src.Handle())] = dst.Handle();
  pairs.push_back({const_cast<SceneObject*>(&src), &dst});
  for (std::size_t i = 0; i < src.componentCount(); ++i) {
    Component& sc = src.component(i);
    Component* dc = &dst.component(0);  // the transform exists already
    if (i > 0) {
      std::unique_ptr<Component> made(static_cast<Component*>(sc.GetType().create()));
      dc = &dst.Add(std::move(made));
    }
    remap[FieldCopier::Key(sc.Handle())] = dc->Handle();
    pairs.push_back({&sc, dc});
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    const SceneObject& sch = src.child(i);
    CopyStructure(sch, SceneObject::Create(sch.name(), Ref<SceneObject>(&dst)), remap, pairs);
  }
}

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& source) {
  auto root = SceneObject::CreateDetached(source.name());
  FieldCopier::Remap remap;
  std::vector<Pair> pairs;
  CopyStructure(source, *root, remap, pairs);
  // Pass two: authored fields, with handles into the source tree turned into the copy's.
  FieldCopier copier(remap);
  for (const Pair& p : pairs) copier.Copy(*p.source, *p.copy);
  return root;
}

}  // namespace

SceneObject& Instantiate(const SceneObject& source, Ref<SceneObject> parent) {
  return SceneObject::Attach(CloneDetached(source), parent);
}

SceneObject& Instantiate(const Template& source, Ref<SceneObject> parent) {
  return Instantiate(*source.root(), parent);
}

SceneObject& Instantiate(const SceneObject& source, const glm::vec3& position,
                         const glm::quat& rotation, Ref<SceneObject> parent) {
  auto root = CloneDetached(source);
  // Set the world pose before waking, relative to the parent it will have.
  const SceneObject* p = parent.Get();
  Transform& t = root->transform();
  t.SetLocalPosition(p ? p->transform().InverseTransformPoint(position) : position);
  t.SetLocalRotation(p ? glm::inverse(p->transform().rotation()) * rotation : rotation);
  return SceneObject::Attach(std::move(root), parent);
}

}  // namespace Engine
