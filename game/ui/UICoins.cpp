/*
 * Keeps the coin counter on the stored total and stages the flight of won coins. Setup subscribes
 * to the app's currency changes and to the run's wins; a win reaches OnWinCurrency, which starts
 * one PopCoin routine per coin with growing delays. Each routine takes a pooled coin, waits its
 * turn, arms the arrival sound and sends the coin off, and OnCoinArrived plays that sound.
 * `nextPoppingCoinMinTime` carries the queue over from one win to the next.
 */
#include "game/ui/UICoins.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "game/ui/UIMoveToTarget.h"
#include "toolkit/UIUtils.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Game {
namespace {

bool Holds(const std::vector<Engine::Ref<UIMoveToTarget>>& list, const UIMoveToTarget& coin) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == &coin; });
}

}  // namespace

float UICoins::Uniform(float min, float max) {
  return min + (max - min) * static_cast<float>(random_.NextDouble());
}

void UICoins::Setup(AppController* app) {
  appController = app;
  if (!app) return;
  RefreshCurrency();
  // RefreshCurrency only sets a target to run to; Init then puts the counter on the total, so
  // nothing counts up when the screen is set up.
  if (auto* counter = coinsCounter.Get()) counter->Init(app->GetCurrencies());
  app->onCurrenciesChanged.AddListener([this] { RefreshCurrency(); }, this);
  if (CoreController* core = app->coreGame.Get())
    core->currenciesController.onWinCurrencies.Subscribe(
        *this, [this](int32_t count, Engine::Ref<Engine::SceneObject> from) {
          OnWinCurrency(count, from);
        });
}

void UICoins::RefreshCurrency() {
  AppController* app = appController.Get();
  if (auto* counter = coinsCounter.Get(); counter && app)
    counter->SetTargetValue(app->GetCurrencies());
}

void UICoins::OnWinCurrency(int32_t won, Engine::Ref<Engine::SceneObject> from) {
  // One routine and one pooled coin each: a huge win must not stall the frame it lands in.
  const int32_t count = std::clamp(won, 0, kMostFlyingCoins);
  // With the defaults of 0.1 and 0.5, 3 coins would get 0.167 s and are held to 0.1, while 10
  // coins get 0.05, so the last pops 0.45 s after the first.
  float gap = minPoppinCoinDT;
  if (count >= 2) gap = std::clamp(maxPoppingCoinGroupDuration / count, 0.0f, minPoppinCoinDT);
  for (int32_t i = 0; i < count; ++i) {
    const double now = Engine::Time::time();
    // An idle queue gives the first coin no delay, and each pass moves the mark on by one gap: 0,
    // 0.05, 0.10 and so on. A win that lands meanwhile starts behind the mark.
    const float delay =
        nextPoppingCoinMinTime > now ? static_cast<float>(nextPoppingCoinMinTime - now) : 0.0f;
    glm::vec3 delta;
    delta.x = Uniform(minPoppingCoinGroupDelta.x, maxPoppingCoinGroupDelta.x);
    delta.y = Uniform(minPoppingCoinGroupDelta.y, maxPoppingCoinGroupDelta.y);
    delta.z = Uniform(minPoppingCoinGroupDelta.z, maxPoppingCoinGroupDelta.z);
    StartRoutine(PopCoin(delay, from, delta));
    nextPoppingCoinMinTime = now + delay + gap;
  }
  collectCoinSFX.Play(&sceneObject());
}

Engine::Routine UICoins::PopCoin(float delay, Engine::Ref<Engine::SceneObject> from,
                                 glm::vec3 delta) {
  UIMoveToTarget* prefab = poppingCurrencyPrefab.Get();
  if (!prefab) co_return;
  // Where the coins were won, not where that object has gone by the time this coin pops.
  const Engine::SceneObject* source = from.Get();
  const glm::vec3 origin = source ? source->transform().position() : glm::vec3(0.0f);
  UIMoveToTarget& coin = Toolkit::Pooling::PoolsManager::InstantiatePrefab(
      *prefab, poppingCont, glm::vec3(0.0f), glm::quat(0, 0, 0, 0), false);
  // Each coin bends differently as it arrives.
  if (const std::size_t keys = coin.xCurve.length()) {
    // The tangent is changed on a copy of the key, so MoveKey has to write it back.
    Engine::Keyframe last = coin.xCurve.keys()[keys - 1];
    last.inTangent = Uniform(0.0f, 5.0f);
    coin.xCurve.MoveKey(keys - 1, last);
  }
  // Without a source there is no point to align to, and the coin stays where the pool put it.
  if (Engine::UI::RectTransform* rect = coin.Rect(); rect && source)
    Toolkit::UIUtils::AlignToWorldPosition(origin + delta, *rect);
  // Hidden until its turn, or the whole group would show at once.
  coin.sceneObject().SetActive(false);
  // Resolved again after the wait, since the coin may be gone by then.
  const Engine::Ref<UIMoveToTarget> flying(coin);
  if (delay > 0) co_await Engine::Seconds{delay};
  UIMoveToTarget* c = flying.Get();
  if (!c) co_return;
  c->sceneObject().SetActive(true);
  c->target = currencyTargetPos;
  ArmArrivalSound(*c);
  c->StartMove();
}

// Pooled coins come back for later flights, so `subscribedCoins_` keeps a reused coin from getting
// a second listener, while `armedCoins_` is filled anew for each flight. Dead references are
// dropped before an insertion, which keeps both lists short.
void UICoins::ArmArrivalSound(UIMoveToTarget& coin) {
  if (!Holds(subscribedCoins_, coin)) {
    std::erase_if(subscribedCoins_, [](const auto& r) { return !r; });
    subscribedCoins_.emplace_back(coin);
    coin.onMoveDone.AddListener([this, c = Engine::Ref<UIMoveToTarget>(coin)] { OnCoinArrived(c); },
                                this);
  }
  if (!Holds(armedCoins_, coin)) {
    std::erase_if(armedCoins_, [](const auto& r) { return !r; });
    armedCoins_.emplace_back(coin);
  }
}

void UICoins::OnCoinArrived(const Engine::Ref<UIMoveToTarget>& coin) {
  // Several runs may end on one coin; only the first arrival of a flight is heard.
  const auto it = std::find(armedCoins_.begin(), armedCoins_.end(), coin);
  if (it == armedCoins_.end()) return;
  armedCoins_.erase(it);
  collectCoinDoneSFX.Play(&sceneObject());
}

// `appController` is not visited here: Setup provides it.
void UICoins::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "coinsCounter", coinsCounter);
  Engine::Field(v, "poppingCurrencyPrefab", poppingCurrencyPrefab);
  Engine::Field(v, "currencyTargetPos", currencyTargetPos);
  Engine::Field(v, "poppingCont", poppingCont);
  Engine::Field(v, "minPoppinCoinDT", minPoppinCoinDT);
  Engine::Field(v, "maxPoppingCoinGroupDuration", maxPoppingCoinGroupDuration);
  Engine::Field(v, "minPoppingCoinGroupDelta", minPoppingCoinGroupDelta);
  Engine::Field(v, "maxPoppingCoinGroupDelta", maxPoppingCoinGroupDelta);
  Engine::Field(v, "collectCoinSFX", collectCoinSFX);
  Engine::Field(v, "collectCoinDoneSFX", collectCoinDoneSFX);
}

void UICoins::DeclareMethods(Engine::MethodList& m) {
  m.Add("RefreshCurrency", &UICoins::RefreshCurrency);
}

}  // namespace Game
