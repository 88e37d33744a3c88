/*
 * Gathers the type registration of the engine, toolkit and game modules into one call that main
 * makes at startup. Each module keeps its own list of types behind a function declared in its own
 * header, so adding a module means adding both an include and a call here.
 */
#include "app/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/data/DataTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/levelgen/LevelgenTypes.h"
#include "game/rider/RiderTypes.h"
#include "game/run/RunTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/sound/SoundTypes.h"
#include "game/ui/GameUITypes.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/abtests/ABTestsTypes.h"
#include "toolkit/ads/AdsTypes.h"
#include "toolkit/audio/AudioTypes.h"
#include "toolkit/fx/FXTypes.h"
#include "toolkit/localization/LocalizationTypes.h"
#include "toolkit/pooling/PoolingTypes.h"
#include "toolkit/services/ServicesTypes.h"
#include "toolkit/ui/ToolkitUITypes.h"

namespace Airturn {

// Has to run before the first host loads a scene. That is earlier than the player's own run,
// because the check of the daily result already plays the game scene.
void RegisterGameTypes() {
  Engine::RegisterCoreTypes();
  Engine::RegisterPhysicsTypes();
  Engine::RegisterRenderTypes();
  Engine::RegisterAnimTypes();
  Engine::RegisterAudioTypes();
  // Not a repeat of the line above: the engine and the toolkit each have a function of this name,
  // told apart only by namespace.
  Toolkit::RegisterAudioTypes();
  Toolkit::RegisterFXTypes();
  Engine::RegisterParticleTypes();
  Engine::UI::RegisterUITypes();
  Toolkit::RegisterToolkitTypes();
  Toolkit::UI::RegisterToolkitUITypes();
  Toolkit::Localization::RegisterLocalizationTypes();
  Toolkit::Pooling::RegisterPoolingTypes();
  Toolkit::ABTests::RegisterABTestsTypes();
  Toolkit::Ads::RegisterAdsTypes();
  Toolkit::RegisterServicesTypes();
  Game::RegisterFlowTypes();
  Game::RegisterLevelgenTypes();
  Game::RegisterDataTypes();
  Game::RegisterRiderTypes();
  Game::RegisterRunTypes();
  Game::RegisterSceneryTypes();
  Game::RegisterSoundTypes();
  Game::RegisterGameUITypes();
  Game::RegisterAnalyticsTypes();
}

}  // namespace Airturn
