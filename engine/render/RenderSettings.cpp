/*
 * Looks up sorting layers by name and lists the settings' fields for reflection.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace Engine {

int RenderSettings::LayerIndex(const std::string& layer) const {
  const auto it = std::find(sortingLayers.begin(), sortingLayers.end(), layer);
  // An unknown name shares index 0 with the first layer, so callers can't tell them apart.
  return it == sortingLayers.end() ? 0 : static_cast<int>(it - sortingLayers.begin());
}

void RenderSettings::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "light", light);
  Field(v, "sky", sky);
  Field(v, "sortingLayers", sortingLayers);
}

}  // namespace Engine
