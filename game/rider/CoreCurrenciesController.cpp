/*
 * Keeps the run's coin total, which is updated before the listeners hear of a win.
 */
#include "game/rider/CoreCurrenciesController.h"

namespace Game {

void CoreCurrenciesController::WinCurrency(int32_t count, Engine::Ref<Engine::SceneObject> from) {
  currenciesWon = Wrap(int64_t{currenciesWon} + count);
  onWinCurrencies(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(Engine::Ref<Engine::SceneObject> from) {
  if (currenciesMultiplied) return;
  // Multiplier 3 with 50 coins won adds 100, for 150 in total.
  WinCurrency(Wrap((int64_t{def.currencyMultiplier} - 1) * currenciesWon), from);
  currenciesMultiplied = true;
  onMultiplyCurrencies();
}

}  // namespace Game
