#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SceneLight.h"
#include "engine/render/SceneSky.h"

namespace Engine {

/// The scene's render settings: its light, its sky and fog, and the names of its sorting layers.
/// The first one in the scene counts; without one the defaults apply.
class RenderSettings final : public Component {
  AIRTURN_OBJECT(RenderSettings, Component)

 public:
  SceneLight light;
  SceneSky sky;
  /// Sorting layers, drawn first to last. A renderer naming a layer that is not listed is
  /// drawn with the first.
  std::vector<std::string> sortingLayers{"Default"};

  /// Position of `layer` in `sortingLayers`; 0 when it is not there.
  int LayerIndex(const std::string& layer) const;

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
