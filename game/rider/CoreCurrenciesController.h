#pragma once
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/CoreCurrenciesDef.h"

namespace Game {

/// The coins won during one run, owned by the core controller: every win is announced with the
/// object the coins came from (the stored total and the coin display follow it), and the run's
/// coins may be multiplied once.
class CoreCurrenciesController {
 public:
  Engine::Callback<int32_t, Engine::Ref<Engine::SceneObject>> onWinCurrencies;
  Engine::Callback<> onMultiplyCurrencies;

  const CoreCurrenciesDef& Def() const { return def; }
  void SetDef(const CoreCurrenciesDef& value) { def = value; }
  int32_t CurrenciesWon() const { return currenciesWon; }
  void SetCurrenciesWon(int32_t value) { currenciesWon = value; }
  bool CurrenciesMultiplied() const { return currenciesMultiplied; }
  void SetCurrenciesMultiplied(bool value) { currenciesMultiplied = value; }

  void Setup(const CoreCurrenciesDef& value) { def = value; }
  void Reset() {
    currenciesWon = 0;
    currenciesMultiplied = false;
  }
  /// Adds `count` (32-bit, wrapping) and announces it, 0 and negative counts included.
  void WinCurrency(int32_t count, Engine::Ref<Engine::SceneObject> from);
  /// Once per run: the extra (multiplier - 1) × won coins arrive as one more win.
  void MultiplyCurrencies(Engine::Ref<Engine::SceneObject> from);

 private:
  static int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
  }

  CoreCurrenciesDef def;
  int32_t currenciesWon = 0;
  bool currenciesMultiplied = false;
};

}  // namespace Game
