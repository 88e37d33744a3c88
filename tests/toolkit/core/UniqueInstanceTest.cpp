/*
 * Exercises UniqueInstance, which keeps one registered component per type and offers it through a
 * static Instance(). A component registers when its object first wakes. While the registered one
 * lives, a later one is set up too but logs a warning and does not take its place; once it is
 * destroyed, the slot reads null and the next component fills it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "toolkit/core/UniqueInstance.h"

namespace ToolkitTest {

// Counts the AwakeInstance calls, which shows that a duplicate is set up as well as the first.
class AudioBoss final : public Toolkit::UniqueInstance<AudioBoss> {
  AIRTURN_OBJECT(AudioBoss, Toolkit::UniqueInstance<AudioBoss>)
 public:
  int setUps = 0;

 protected:
  void AwakeInstance() override { ++setUps; }
};

// A second type, to show that a registration for one leaves the other's slot alone and causes no
// warning.
class FlagBoss final : public Toolkit::UniqueInstance<FlagBoss> {
  AIRTURN_OBJECT(FlagBoss, Toolkit::UniqueInstance<FlagBoss>)
};

namespace {

using Engine::LogLevel;
using Engine::SceneObject;

constexpr const char* kDuplicate = "There is more than one instance of type ToolkitTest::AudioBoss";

TEST(UniqueInstance, FirstRegistersDuplicateWarnsAndBothSetUp) {
  Engine::Loop loop;
  Engine::LogCapture log;
  auto& first = SceneObject::Create("first").AddComponent<AudioBoss>();
  auto& second = SceneObject::Create("second").AddComponent<AudioBoss>();

  EXPECT_EQ(AudioBoss::Instance(), &first);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, kDuplicate), 1u);
  // The warning carries the duplicate's object as its context, not the registered one.
  EXPECT_EQ(log.entries()[0].contextId, second.sceneObject().Id());
  EXPECT_EQ(first.setUps, 1);
  EXPECT_EQ(second.setUps, 1);

  // The duplicate going away leaves the registered one in place.
  Engine::DestroyImmediate(second.sceneObject());
  EXPECT_EQ(AudioBoss::Instance(), &first);
}

TEST(UniqueInstance, EachTypeHasItsOwnSlot) {
  Engine::Loop loop;
  Engine::LogCapture log;
  auto& audio = SceneObject::Create("audio").AddComponent<AudioBoss>();
  auto& flags = SceneObject::Create("flags").AddComponent<FlagBoss>();
  EXPECT_EQ(AudioBoss::Instance(), &audio);
  EXPECT_EQ(FlagBoss::Instance(), &flags);
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST(UniqueInstance, DestroyedInstanceReadsNoneAndIsReplacedWithoutWarning) {
  Engine::Loop loop;
  Engine::LogCapture log;
  auto& old = SceneObject::Create("old").AddComponent<AudioBoss>();
  // Destroying the registered instance must free the slot without a dangling pointer; otherwise
  // the fresh component would be reported as a duplicate.
  Engine::DestroyImmediate(old.sceneObject());
  EXPECT_EQ(AudioBoss::Instance(), nullptr);

  auto& fresh = SceneObject::Create("fresh").AddComponent<AudioBoss>();
  EXPECT_EQ(AudioBoss::Instance(), &fresh);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(UniqueInstance, RegistersWhenItsObjectFirstWakes) {
  Engine::Loop loop;
  SceneObject& holder = SceneObject::Create("holder");
  // Deactivated before the component is added, so adding it does not wake it. Activation then
  // registers it and runs its set-up once.
  holder.SetActive(false);
  auto& boss = holder.AddComponent<AudioBoss>();
  EXPECT_EQ(AudioBoss::Instance(), nullptr);
  holder.SetActive(true);
  EXPECT_EQ(AudioBoss::Instance(), &boss);
  EXPECT_EQ(boss.setUps, 1);
}

}  // namespace
}  // namespace ToolkitTest
