#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Toolkit {

/// Keeps a UI element over a fixed world point: once on its first frame, then every frame while
/// `keepAligned`.
class UIAlignToWorldPosition final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIAlignToWorldPosition, Engine::Behaviour)

 public:
  glm::vec3 targetPosition{0.0f};
  bool keepAligned = false;
  Engine::Ref<Engine::UI::RectTransform> rectTransform;

  void AlignNow();
  void Start() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Toolkit
