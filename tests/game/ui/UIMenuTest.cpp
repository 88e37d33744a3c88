#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "game/run/AppController.h"
#include "game/ui/UIMenu.h"

namespace {

// A screen that notes what it saw when it was set up.
class ProbeMenu : public Game::UIMenu {
 public:
  Game::AppController* seenInSetup = nullptr;
  int setups = 0;
  void OnSetup() override {
    seenInSetup = appController.Get();
    ++setups;
  }
};

TEST(UIMenu, SetupStoresTheControllerBeforeTheScreenPreparesItself) {
  Engine::Loop loop;
  // Inactive, so that the controller does not wake up and look for its run.
  Engine::SceneObject& shell = Engine::SceneObject::Create("App");
  shell.SetActive(false);
  Game::AppController& app = shell.AddComponent<Game::AppController>();
  ProbeMenu& menu = Engine::SceneObject::Create("Menu").AddComponent<ProbeMenu>();

  menu.Setup(&app);
  EXPECT_EQ(menu.appController.Get(), &app);
  EXPECT_EQ(menu.seenInSetup, &app);
  EXPECT_EQ(menu.setups, 1);
}

}  // namespace
