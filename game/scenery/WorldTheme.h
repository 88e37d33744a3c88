#pragma once
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/reflect/Color.h"
#include "engine/render/SceneLight.h"
#include "engine/render/SceneSky.h"
#include "game/scenery/SceneryPart.h"

namespace Game {

/// One look of the world: its sky and light, and the colours of the track and the scenery.
/// Sections are authored in one palette; `track` gives this theme's colour for each entry of
/// it, in the order the dresser lists them.
class WorldTheme final : public Engine::DataAsset {
  AIRTURN_OBJECT(WorldTheme, Engine::DataAsset)

 public:
  Engine::SceneSky sky;
  Engine::SceneLight light;
  std::vector<Engine::Color> track;
  Engine::Color trackFill;  ///< the earth under the track
  Engine::Color ground;
  Engine::Color nearHills;
  Engine::Color farHills;
  Engine::Color clouds;

  const Engine::Color& ColorOf(SceneryPart part) const;

  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
