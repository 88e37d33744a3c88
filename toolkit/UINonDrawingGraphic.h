#pragma once
#include "engine/ui/Graphic.h"

namespace Toolkit {

/// A graphic that never draws (and so never asks for a redraw) but is hit like any other.
class UINonDrawingGraphic final : public Engine::UI::Graphic {
  AIRTURN_OBJECT(UINonDrawingGraphic, Engine::UI::Graphic)

 public:
  void PopulateMesh(Engine::UI::UIMeshBuilder&, const Engine::UI::MeshContext&) override {}
};

}  // namespace Toolkit
