#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Toolkit {

/// Keeps a UI element over a world object: once on its first frame, then every frame while
/// `keepAligned`; nothing while `target` is none.
class UIAlignToWorldTarget final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIAlignToWorldTarget, Engine::Behaviour)

 public:
  Engine::Ref<Engine::Transform> target;
  bool keepAligned = false;
  Engine::Ref<Engine::UI::RectTransform> rectTransform;

  void Start() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void Align();
};

}  // namespace Toolkit
