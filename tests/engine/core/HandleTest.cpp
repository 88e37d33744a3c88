// Handles: a destroyed target reads none, a reused slot does not revive an old handle.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

class Marker : public Behaviour {
  AIRTURN_OBJECT(Marker, Behaviour)
};

// A sibling of Marker: both are Components, but neither is the other, which gives the cast test a
// type that must fail.
class OtherMarker final : public Behaviour {
  AIRTURN_OBJECT(OtherMarker, Behaviour)
};

TEST(Ref, ReadsNoneOnceTheTargetIsDestroyed) {
  Loop loop;
  SceneObject& o = SceneObject::Create("o");
  const Ref<SceneObject> object(o);
  const Ref<Marker> marker(o.AddComponent<Marker>());
  const Ref<Transform> transform(o.transform());
  ASSERT_TRUE(object && marker && transform);
  EXPECT_EQ(marker->sceneObject().name(), "o");

  DestroyImmediate(o);
  // Copying to the untyped base lets handles of three different types share one list. Destroying
  // the object must also have ended its component and its transform.
  for (const HandleBase h : {HandleBase(object), HandleBase(marker), HandleBase(transform)}) {
    EXPECT_EQ(Object::Resolve(h), nullptr);
  }
  EXPECT_FALSE(object);
  EXPECT_EQ(marker.Get(), nullptr);
  EXPECT_TRUE(transform == nullptr);
}

TEST(Ref, StaleGenerationStaysNoneAfterItsSlotIsReused) {
  Loop loop;
  SceneObject& first = SceneObject::Create("first");
  const Ref<SceneObject> stale(first);
  const uint32_t firstId = first.Id();
  DestroyImmediate(first);

  // Keep creating until an object lands in the freed slot.
  SceneObject* reuser = nullptr;
  // The freed slot need not be the next one handed out, so a few objects are tried; the limit
  // makes the test fail rather than run on.
  for (int i = 0; i < 8 && !reuser; ++i) {
    SceneObject& o = SceneObject::Create("next");
    if (o.Handle().index == stale.index) reuser = &o;
  }
  ASSERT_NE(reuser, nullptr) << "the freed slot was never reused";
  // The index is the same, so the generation alone tells the old handle from the new object.
  EXPECT_NE(reuser->Handle().generation, stale.generation);
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<SceneObject>(*reuser).Get(), reuser);
  EXPECT_NE(reuser->Id(), firstId);  // identity numbers are never reused
}

TEST(Ref, NoneAndForeignHandlesReadNone) {
  EXPECT_FALSE(Ref<SceneObject>());
  EXPECT_FALSE(Ref<SceneObject>(nullptr));
  EXPECT_EQ(Object::Resolve(HandleBase{0xFFFFFFu, 1}), nullptr);  // beyond the table
  EXPECT_EQ(Object::Resolve(HandleBase{0, 0}), nullptr);
}

TEST(Ref, ConvertsToBasesAndCastsByTheTargetsType) {
  Loop loop;
  SceneObject& o = SceneObject::Create("o");
  Marker& m = o.AddComponent<Marker>();
  const Ref<Component> asComponent = Ref<Marker>(m);
  EXPECT_EQ(asComponent.Get(), &m);
  EXPECT_EQ(RefCast<Marker>(asComponent).Get(), &m);
  // The handle is typed Component, which both markers derive from, so the cast has to look at the
  // target itself.
  EXPECT_FALSE(RefCast<OtherMarker>(asComponent));
}

TEST(Object, IdentityNumbersAreUniqueAndLiveCountFollowsTheTree) {
  Loop loop;
  // Counts are compared with this baseline, so whatever the loop itself may keep alive does not
  // matter.
  const std::size_t before = Object::LiveCount();
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b", Ref(a));
  b.AddComponent<Marker>();
  EXPECT_NE(a.Id(), b.Id());
  EXPECT_NE(a.Id(), a.transform().Id());
  EXPECT_EQ(Object::LiveCount(), before + 5);  // two objects, two transforms, one marker
  // Destroying a takes its child b along, with both transforms and the marker, so all five go.
  DestroyImmediate(a);
  EXPECT_EQ(Object::LiveCount(), before);
}

}  // namespace
}  // namespace Engine
