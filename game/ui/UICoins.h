#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/audio/SFX.h"
#include "toolkit/random/SeededRandom.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

class AppController;
class UIMoveToTarget;

/// The coin counter of the heads-up display and the coins that fly into it: the counter follows
/// the stored total; each win pops that many coins over the point on screen where they were won,
/// one after another, and sends them to `currencyTargetPos`, with a sound for the win and one
/// for each coin that arrives. The coins are only a show: the total changes when they are won.
class UICoins final : public Engine::Behaviour {
  AIRTURN_OBJECT(UICoins, Engine::Behaviour)

 public:
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> coinsCounter;
  Engine::Ref<UIMoveToTarget> poppingCurrencyPrefab;  ///< a template's coin
  Engine::Ref<Engine::UI::RectTransform> currencyTargetPos;
  Engine::Ref<Engine::SceneObject> poppingCont;  ///< parent of the flying coins
  float minPoppinCoinDT = 0.1f;                  ///< gap between two coins, and the largest gap
  float maxPoppingCoinGroupDuration = 0.5f;      ///< a group of several spans less than this
  glm::vec3 minPoppingCoinGroupDelta{0.0f};      ///< world units: corners of a coin's random offset
  glm::vec3 maxPoppingCoinGroupDelta{0.0f};
  Toolkit::SFX collectCoinSFX;
  Toolkit::SFX collectCoinDoneSFX;
  Engine::Ref<AppController> appController;
  double nextPoppingCoinMinTime = 0;  ///< game time: the earliest the next coin may pop

  /// Shows the stored total at once and follows it and the run's wins from now on.
  void Setup(AppController* app);
  /// The counter runs to the stored total.
  void RefreshCurrency();
  /// Pops `won` coins (at most `kMostFlyingCoins`) from over `from`, queued behind any group
  /// still popping.
  void OnWinCurrency(int32_t won, Engine::Ref<Engine::SceneObject> from);
  static constexpr int32_t kMostFlyingCoins = 30;
  /// One coin: taken now over `from` + `delta`, sent off after `delay` seconds of game time.
  Engine::Routine PopCoin(float delay, Engine::Ref<Engine::SceneObject> from, glm::vec3 delta);

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  /// Gives `coin` the arrival sound for this flight; each coin is subscribed once, ever.
  void ArmArrivalSound(UIMoveToTarget& coin);
  void OnCoinArrived(const Engine::Ref<UIMoveToTarget>& coin);

  /// Uniform in [min, max], from the show's own stream.
  float Uniform(float min, float max);

  // The show draws from a stream of its own: the engine's shared source also turns the win zone's
  // cubes, and how coins scatter must not change how a run goes.
  Toolkit::Random::SeededRandom random_{kShowSeed};
  static constexpr int32_t kShowSeed = 1553;
  std::vector<Engine::Ref<UIMoveToTarget>> subscribedCoins_;
  std::vector<Engine::Ref<UIMoveToTarget>> armedCoins_;  // in flight, arrival sound not yet played
};

}  // namespace Game
