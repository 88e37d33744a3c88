#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/flow/BikeDef.h"
#include "game/flow/CoreCurrenciesDef.h"
#include "game/flow/LevelDef.h"
#include "game/flow/PlayerDef.h"
#include "game/flow/RotationStep.h"

namespace Game {

/// The gameplay tuning: rider, bike, death, landing rewards, level bands and the section
/// catalogue. Read-only once loaded.
///
/// Sections and the rider are held as template handles (`"@templates/X"` in asset files), not
/// as handles to their root components: `Section` and `Player` live in modules built on this
/// one. The level generator reads the `Section` at a template's root.
class CoreDef final : public Engine::DataAsset {
  AIRTURN_OBJECT(CoreDef, Engine::DataAsset)

 public:
  /// Where section templates are kept in the authoring project; nothing reads it at run time.
  static constexpr std::string_view SectionDir = "assets/templates/sections";

  PlayerDef player;
  BikeDef bike;
  float deathDuration = 0;  ///< seconds of dying before death (strictly more must pass)
  bool autoRestartOnDeath = false;
  float bonusRotation = 0;  ///< degrees added to the air rotation before it is cut to turns
  std::vector<RotationStep> rotationSteps;
  CoreCurrenciesDef currencies;
  bool replaySameLevelsAfterGameOver = true;  ///< replaying an index reuses its seed
  bool removePreviousSectionsForNextGame = false;
  std::vector<LevelDef> levels;                         ///< consecutive bands of level indices
  Engine::Ref<Engine::Template> initialSection;         ///< when set, first in every level
  Engine::Ref<Engine::Template> finalSection;           ///< when set, last in every level
  std::vector<Engine::Ref<Engine::Template>> sections;  ///< the catalogue drawn from
  bool showHumanHand = false;
  /// When set, a level plays its whole section list: each section is laid at the exit of the one
  /// before, and only the last one holds the win zone. Off, only the first section is played.
  bool chainSections = false;

  /// The band covering a level index: past the last band the last one repeats; a negative index
  /// gives the first band. With no band at all, a shared empty band (no draw, no section) and a
  /// warning.
  const LevelDef& GetLevel(int64_t index) const;
  /// The reward step with the greatest `minRotation` not above `rotation` (the earlier one on a
  /// tie), or none.
  std::optional<RotationStep> GetRotationStep(float rotation) const;

  void Reflect(Engine::FieldVisitor& v) override;
  /// A definition without a band or a rider has nothing to play.
  void CheckAuthored(Engine::AuthoringCheck& check) const override;
};

}  // namespace Game
