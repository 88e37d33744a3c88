#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/reflect/Color.h"

namespace Engine {
class Camera;
class RenderSettings;
class SceneObject;
}  // namespace Engine

namespace Game {

class CoreController;
class CoreDef;
class WorldTheme;

/// Dresses the world for the level being played: it puts up `scenery` below itself once, then
/// the theme of its difficulty band sets the sky,
/// light and scenery colours, and every section the core controller makes is recoloured from the
/// palette sections are authored in to the theme's, banked with earth down to the ground, and
/// its win zone given a finish arch.
class WorldDresser final : public Engine::Behaviour {
  AIRTURN_OBJECT(WorldDresser, Engine::Behaviour)

 public:
  Engine::Ref<CoreController> core;
  Engine::Ref<Engine::RenderSettings> renderSettings;
  Engine::Ref<Engine::Camera> camera;               ///< its clear colour follows the horizon
  std::vector<Engine::Ref<WorldTheme>> bandThemes;  ///< band i wears entry i, round and round
  std::vector<Engine::Color> sectionPalette;        ///< the colours sections are authored in
  Engine::Ref<Engine::Template> scenery;            ///< ground and parallax bands; may be absent
  Engine::Ref<Engine::Template> finishArch;         ///< made on every win zone; may be absent
  float groundHeight = -4.5f;                       ///< world height the earth reaches down to

  /// Which entry of `count` themes a level wears: its band's position in `def.levels`, wrapped.
  static std::size_t ThemeIndex(const CoreDef& def, int64_t levelIdx, std::size_t count);
  /// The theme applied last; none before the first level.
  const WorldTheme* appliedTheme() const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  struct Dressed {
    Engine::Ref<Engine::SceneObject> section;
    Engine::Ref<WorldTheme> theme;
  };

  const WorldTheme* ThemeForCurrentLevel() const;
  void Apply(const WorldTheme& theme);
  void Dress(Engine::SceneObject& section, const WorldTheme& theme, bool fresh) const;
  void Recolor(Engine::SceneObject& section, const std::vector<Engine::Color>& from,
               const WorldTheme& to) const;

  Engine::Ref<WorldTheme> applied_;
  std::vector<Dressed> dressed_;
};

}  // namespace Game
