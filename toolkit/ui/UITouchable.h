#pragma once
#include "engine/ui/Graphic.h"

namespace Toolkit::UI {

/// An invisible graphic that takes every touch the raycast submits to it, whatever the canvas
/// groups above say; it builds no geometry.
class UITouchable final : public Engine::UI::Graphic {
  AIRTURN_OBJECT(UITouchable, Engine::UI::Graphic)

 public:
  void PopulateMesh(Engine::UI::UIMeshBuilder&, const Engine::UI::MeshContext&) override {}
  bool Raycast(glm::vec2 /*screenPoint*/, bool /*groupsAllow*/) const override { return true; }
};

}  // namespace Toolkit::UI
