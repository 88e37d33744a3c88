/*
 * Looks up components on an object, among its children and among its parents, in one small tree
 * shared by the tests. The forms taking a Ref fill it and report success as a bool. They differ in
 * what they do with a Ref that is already set: the same-object form replaces a dead one, while the
 * children and parent forms leave it alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "toolkit/core/ComponentsUtils.h"

namespace ToolkitTest {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Toolkit::ComponentsUtils;

class Probe final : public Engine::Behaviour {
  AIRTURN_OBJECT(Probe, Engine::Behaviour)
};

class Seeker final : public Engine::Behaviour {
  AIRTURN_OBJECT(Seeker, Engine::Behaviour)
};

// top (Probe) > middle (Seeker) > [hidden (inactive, Probe), low (Probe)]
struct Tree {
  // Declared first because the objects below are created in this loop's scene. The hidden object
  // is created before low, which puts it earlier in the child order.
  Engine::Loop loop;
  SceneObject& top = SceneObject::Create("top");
  SceneObject& middle = SceneObject::Create("middle", Ref(top));
  SceneObject& hidden = SceneObject::Create("hidden", Ref(middle));
  SceneObject& low = SceneObject::Create("low", Ref(middle));
  Probe& topProbe = top.AddComponent<Probe>();
  Seeker& seeker = middle.AddComponent<Seeker>();
  Probe& hiddenProbe = hidden.AddComponent<Probe>();
  Probe& lowProbe = low.AddComponent<Probe>();
  Tree() { hidden.SetActive(false); }
};

TEST(ComponentsUtils, SameObjectLookUpIgnoresRelatives) {
  Tree t;
  // The seeker has probes both above and below it, so a lookup that strayed from its own object
  // would find one.
  EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Probe>(t.seeker), nullptr);
  EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Probe>(t.topProbe), &t.topProbe);

  Ref<Probe> found;
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponent(t.seeker, found));
  EXPECT_FALSE(found);
}

TEST(ComponentsUtils, SameObjectFormKeepsALiveReferenceAndResolvesADeadOne) {
  Tree t;
  // A live reference is trusted as it is, even to a component elsewhere.
  Ref<Probe> found(t.lowProbe);
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(t.topProbe, found));
  EXPECT_EQ(found.Get(), &t.lowProbe);

  // The Ref now points at a destroyed component. It counts as unset here, so the lookup runs again
  // from topProbe's object.
  Engine::DestroyImmediate(t.lowProbe);
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(t.topProbe, found));
  EXPECT_EQ(found.Get(), &t.topProbe);
}

TEST(ComponentsUtils, ChildrenFormFindsFirstActiveDepthFirst) {
  Tree t;
  Ref<Probe> found;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(t.seeker, found));
  EXPECT_EQ(found.Get(), &t.lowProbe);  // the inactive sibling before it is skipped

  Ref<Seeker> none;
  // The low object has no children and the only Seeker is above it, so a downward search must
  // fail.
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInChildren(t.lowProbe, none));
}

TEST(ComponentsUtils, ParentFormFindsNearestAncestor) {
  Tree t;
  Ref<Seeker> seeker;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(t.lowProbe, seeker));
  EXPECT_EQ(seeker.Get(), &t.seeker);
  Ref<Probe> probe;
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(t.seeker, probe));
  EXPECT_EQ(probe.Get(), &t.topProbe);
  Ref<Seeker> none;
  EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInParent(t.topProbe, none));
}

TEST(ComponentsUtils, ChildrenAndParentFormsKeepADeadReferenceWithoutLooking) {
  Tree t;
  Ref<Probe> inChildren(t.lowProbe);
  Ref<Probe> inParent(t.lowProbe);
  Engine::DestroyImmediate(t.lowProbe);

  // Success here means only that the Ref was once set: both calls return true although Get()
  // yields null. Callers still have to check the target.
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(t.seeker, inChildren));
  EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(t.seeker, inParent));
  EXPECT_EQ(inChildren.Get(), nullptr);
  EXPECT_EQ(inParent.Get(), nullptr);
  // Compares the raw handle, since Get() is null for both a dead and an empty Ref. The handle is
  // not the empty one, so it was neither cleared nor replaced.
  EXPECT_NE(static_cast<Engine::HandleBase>(inChildren), Engine::HandleBase{});
}

}  // namespace
}  // namespace ToolkitTest
