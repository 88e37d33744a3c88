#pragma once
// The heads-up display's world in code: headless UI, a camera at the origin looking along +Z, a
// 1080×1920 canvas, a pools manager, a coin display with a pooled coin template whose sounds are
// counted, and on demand the application controller over the small game of CoreFixture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/run/AppController.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIMoveToTarget.h"
#include "tests/engine/ui/UIScenes.h"
#include "tests/game/data/RecordFixture.h"
#include "tests/game/run/CoreFixture.h"
#include "tests/toolkit/pooling/PoolingScenes.h"

namespace Game::Test {

/// Counts the instances made of the template it is on, by `sound`.
class SoundProbe final : public Engine::Behaviour {
  AIRTURN_OBJECT(SoundProbe, Engine::Behaviour)

 public:
  std::string sound;
  static inline std::map<std::string, int> plays;
  void Awake() override { ++plays[sound]; }
  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "sound", sound);
  }
};

/// Notes the game time of every activation of its object: when a coin pops.
class PopProbe final : public Engine::Behaviour {
  AIRTURN_OBJECT(PopProbe, Engine::Behaviour)

 public:
  static inline std::vector<double> pops;
  void OnEnable() override { pops.push_back(Engine::Time::time()); }
};

/// A UI element of `size` centred in its parent at `position`.
inline Engine::UI::RectTransform& Element(Engine::SceneObject& parent, const std::string& name,
                                          glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
  return Airturn::Test::AddElement(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                                   size);
}

class HudStage {
 public:
  HudStage() {
    SoundProbe::plays.clear();
    PopProbe::pops.clear();
    camera = &Engine::SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    Engine::SceneObject& canvas = Airturn::Test::AddCanvas().sceneObject();
    Engine::SceneObject& hud = Element(canvas, "Hud").sceneObject();
    coins = &hud.AddComponent<UICoins>();
    // Centred on the canvas, so its space is the canvas's from its centre.
    Engine::SceneObject& cont = Element(canvas, "Popping").sceneObject();
    // A sibling of the coins' parent: the two share a space, as the coins expect.
    target = &Element(canvas, "Target", {400, 860}, {80, 80});
    coins->poppingCont = cont;
    coins->currencyTargetPos = *target;
    coins->poppingCurrencyPrefab = *coinTemplate->root()->GetComponent<UIMoveToTarget>();
    coins->minPoppinCoinDT = 0.1f;
    coins->maxPoppingCoinGroupDuration = 0.5f;
    coins->collectCoinSFX.customPrefab = *won->root()->GetComponent<Toolkit::SFXInstance>();
    coins->collectCoinDoneSFX.customPrefab = *arrived->root()->GetComponent<Toolkit::SFXInstance>();
    game.loop.RunFrame();
  }

  /// The application controller over a game whose stored level is `level` and whose levels have
  /// `sections` sections, with `coins` in the record; its first frame has run.
  AppController& StartApp(int64_t level, int64_t storedCoins = 0, int32_t sections = 3) {
    {
      SavedDataController& seed = records.NewController();
      SavedDataInventory& inv = seed.SavedData().inventory;
      inv.SetCount(SavedDataTUType::LEVEL_IDX, level);
      inv.SetCount(SavedDataTUType::CURRENCY, storedCoins);
      seed.SaveData();
    }
    game.sections.SetBand(sections, {{1, 1}});
    game.Start();
    Engine::SceneObject& shell = Engine::SceneObject::Create("app");
    shell.SetActive(false);  // wakes once wired
    app = &shell.AddComponent<AppController>();
    app->coreGame = *game.controller;
    app->savedDataController = shell.AddComponent<SavedDataController>();
    app->metaDef = meta;
    shell.SetActive(true);
    game.loop.RunFrame();
    return *app;
  }

  /// The world point seen at viewport (vx, vy), `depth` in front of the camera.
  glm::vec3 At(float vx, float vy, float depth = 10) const {
    const float t = std::tan(glm::radians(camera->fieldOfView) / 2);
    return {(2 * vx - 1) * t * camera->aspect() * depth, (2 * vy - 1) * t * depth, depth};
  }
  void RunFor(double seconds) { game.loop.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  int Plays(const std::string& sound) const {
    const auto it = SoundProbe::plays.find(sound);
    return it == SoundProbe::plays.end() ? 0 : it->second;
  }
  const Toolkit::Pooling::PoolsManager::Pool& CoinPool() const {
    return manager.pools().at(static_cast<int32_t>(coinTemplate->root()->Id()));
  }

  RecordFixture records;
  CoreFixture game;
  Engine::ScriptedInput& input = Airturn::Test::AddHeadlessUI(game.loop);
  Toolkit::Pooling::PoolsManager& manager = Airturn::Test::BuildPoolsManager();
  std::unique_ptr<Engine::Template> coinTemplate = MakeCoin();
  std::unique_ptr<Engine::Template> won = MakeSound("won");
  std::unique_ptr<Engine::Template> arrived = MakeSound("arrived");
  MetaDef meta;
  Engine::Camera* camera = nullptr;
  UICoins* coins = nullptr;
  Engine::UI::RectTransform* target = nullptr;
  AppController* app = nullptr;

 private:
  static std::unique_ptr<Engine::Template> MakeCoin() {
    auto root = Engine::SceneObject::CreateDetached("Coin");
    auto& rect = root->AddComponent<Engine::UI::RectTransform>();
    rect.sizeDelta = {60, 60};
    root->AddComponent<Toolkit::Pooling::PooledObject>();
    auto& move = root->AddComponent<UIMoveToTarget>();
    move.animDuration = 0.5f;
    move.destroyOnEnd = true;
    root->AddComponent<PopProbe>();
    return std::make_unique<Engine::Template>(std::move(root));
  }
  static std::unique_ptr<Engine::Template> MakeSound(const std::string& name) {
    auto root = Engine::SceneObject::CreateDetached(name);
    root->AddComponent<Engine::AudioSource>().playOnAwake = false;
    root->AddComponent<Toolkit::SFXInstance>();
    root->AddComponent<SoundProbe>().sound = name;
    return std::make_unique<Engine::Template>(std::move(root));
  }
};

}  // namespace Game::Test
