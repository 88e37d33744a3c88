/*
 * Takes over an object tree and its root's name; a null root keeps the old name.
 */
#include "engine/core/Template.h"

namespace Engine {

Template::Template(std::unique_ptr<SceneObject> root) { SetRoot(std::move(root)); }

Template::~Template() = default;

void Template::SetRoot(std::unique_ptr<SceneObject> root) {
  root_ = std::move(root);
  if (root_) SetName(root_->name());
}

}  // namespace Engine
