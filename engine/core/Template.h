#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {

/// An authored scene-object tree from which instances are created. Its objects are outside the
/// scene: their components get no hooks until they are instantiated.
class Template final : public Object {
  AIRTURN_OBJECT(Template, Object)

 public:
  Template() = default;
  explicit Template(std::unique_ptr<SceneObject> root);
  ~Template() override;

  SceneObject* root() const { return root_.get(); }
  void SetRoot(std::unique_ptr<SceneObject> root);

 private:
  std::unique_ptr<SceneObject> root_;
};

}  // namespace Engine
