/*
 * Checks how a label wrapper picks its target texts and passes a string on to them. Each test
 * builds a small tree, adds the wrapper and then compares what the targets hold. The search runs
 * once, so whatever is active at that moment decides what is written from then on. The order of
 * activating objects, adding components and setting fields is therefore part of each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "toolkit/TextWrapper.h"

namespace {

using Engine::SceneObject;
using Engine::UI::RichText;
using Engine::UI::Text;
using Toolkit::TextWrapper;

TEST(TextWrapper, FindsTheActiveTextsBelowItOnceAndWritesThemAll) {
  Engine::Loop loop;
  SceneObject& root = SceneObject::Create("Label");
  // The root stays inactive while the tree is built, so the wrapper does not wake, and search,
  // before every child is in its intended state.
  root.SetActive(false);
  auto& plain = SceneObject::Create("Plain", &root).AddComponent<Text>();
  auto& rich = SceneObject::Create("Rich", &root).AddComponent<RichText>();
  SceneObject& hidden = SceneObject::Create("Hidden", &root);
  auto& hiddenText = hidden.AddComponent<Text>();
  hidden.SetActive(false);
  auto& wrapper = root.AddComponent<TextWrapper>();
  root.SetActive(true);  // waking searches the tree, which is active as a whole by then
  ASSERT_EQ(wrapper.uiTexts.size(), 1u) << "a rich text is not a plain one";
  ASSERT_EQ(wrapper.tmTexts.size(), 1u);
  wrapper.SetText("12");
  EXPECT_EQ(plain.text, "12");
  EXPECT_EQ(rich.text, "12");
  EXPECT_EQ(hiddenText.text, "");
  hidden.SetActive(true);
  wrapper.SetText("13");
  EXPECT_EQ(hiddenText.text, "") << "the search ran once";
  plain.text = "changed elsewhere";
  EXPECT_EQ(wrapper.text(), "13") << "read from the wrapper, not the targets";
}

TEST(TextWrapper, WithAllChildrenInactiveFindsNothingForGood) {
  Engine::Loop loop;
  SceneObject& root = SceneObject::Create("Label");
  SceneObject& child = SceneObject::Create("Child", &root);
  auto& text = child.AddComponent<Text>();
  child.SetActive(false);
  auto& wrapper = root.AddComponent<TextWrapper>();
  // By the end of this call the single search is over, and it met only an inactive child.
  // Activating the child afterwards does not add it, so "y" reaches nothing.
  wrapper.SetText("x");
  child.SetActive(true);
  wrapper.SetText("y");
  EXPECT_TRUE(wrapper.uiTexts.empty());
  EXPECT_EQ(text.text, "");
}

TEST(TextWrapper, WithoutAutoFindWritesOnlyItsAuthoredTargets) {
  Engine::Loop loop;
  SceneObject& root = SceneObject::Create("Label");
  root.SetActive(false);
  auto& mine = SceneObject::Create("Mine", &root).AddComponent<Text>();
  auto& other = SceneObject::Create("Other", &root).AddComponent<Text>();
  auto& wrapper = root.AddComponent<TextWrapper>();
  // Both fields are set before the root wakes. Otherwise the search could run first and pick up
  // Other, which is active and would qualify.
  wrapper.autoFind = false;
  wrapper.uiTexts = {&mine};
  root.SetActive(true);
  wrapper.SetText("hello");
  EXPECT_EQ(mine.text, "hello");
  EXPECT_EQ(other.text, "");
}

}  // namespace
