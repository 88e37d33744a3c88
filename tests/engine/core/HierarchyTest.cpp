// Component look-ups, re-parenting and the transform's local/world conversions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

// The label identifies a component in the expected results, so look-ups can be compared as text
// instead of by address.
class Tag : public Behaviour {
  AIRTURN_OBJECT(Tag, Behaviour)

 public:
  std::string label;
};

// Being a Tag as well, it turns up in searches for Tag, while a plain Tag must not turn up in
// searches for Special.
class Special final : public Tag {
  AIRTURN_OBJECT(Special, Tag)
};

template <class T>
T& Add(SceneObject& o, std::string label) {
  T& t = o.AddComponent<T>();
  t.label = std::move(label);
  return t;
}

// A look-up that finds nothing reads as "none", so a wrong result fails the comparison instead of
// dereferencing null.
std::string LabelOf(const Tag* t) { return t ? t->label : "none"; }

// Keeps the order in which GetComponentsInChildren filled the list, because the tests check that
// order and not just the set.
template <class T>
std::vector<std::string> Labels(const SceneObject& o, bool includeInactive) {
  std::vector<T*> found;
  o.GetComponentsInChildren<T>(found, includeInactive);
  std::vector<std::string> out;
  for (const T* t : found) out.push_back(t->label);
  return out;
}

// hidden (inactive): Special h
// root: Tag root
//   a (inactive): Tag a
//     a1: Tag a1, Special a1s
//   b
//     b1: Tag b1, Special b1s
//       b1x
//   c: Tag c, Special cs
class LookupTest : public testing::Test {
 protected:
  // The reference members below are initialised before this body runs, so the whole tree exists by
  // now. The order of the Add calls matters: on a1, b1 and c the plain Tag goes in before the
  // Special, and the tests rely on that.
  LookupTest() {
    Add<Special>(hidden, "h");
    hidden.SetActive(false);
    Add<Tag>(root, "root");
    Add<Tag>(a, "a");
    a.SetActive(false);
    Add<Tag>(a1, "a1");
    Add<Special>(a1, "a1s");
    Add<Tag>(b1, "b1");
    Add<Special>(b1, "b1s");
    Add<Tag>(c, "c");
    Add<Special>(c, "cs");
  }

  // Members are initialised in the order they are declared. The loop must come first, since the
  // objects created after it land in its scene, and each parent must come before its children.
  Loop loop;
  // Created before root, and so the first root of the scene; the scene-wide searches depend on
  // this order.
  SceneObject& hidden = SceneObject::Create("hidden");
  SceneObject& root = SceneObject::Create("root");
  SceneObject& a = SceneObject::Create("a", Ref(root));
  SceneObject& a1 = SceneObject::Create("a1", Ref(a));
  SceneObject& b = SceneObject::Create("b", Ref(root));
  SceneObject& b1 = SceneObject::Create("b1", Ref(b));
  SceneObject& b1x = SceneObject::Create("b1x", Ref(b1));
  SceneObject& c = SceneObject::Create("c", Ref(root));
};

TEST_F(LookupTest, OnTheObjectTheFirstOfTheTypeInOrderAdded) {
  EXPECT_EQ(LabelOf(b1.GetComponent<Tag>()), "b1");  // a Special is a Tag, but comes second
  EXPECT_EQ(LabelOf(b1.GetComponent<Special>()), "b1s");
  // b has no Tag of its own, and the one on its child b1 must not be reported.
  EXPECT_EQ(b.GetComponent<Tag>(), nullptr);
  // Asking a component gives the same answer as asking the object it sits on.
  EXPECT_EQ(LabelOf(b1.GetComponent<Tag>()->GetComponent<Special>()), "b1s");
}

TEST_F(LookupTest, InChildrenIsDepthFirstAndSkipsInactiveUnlessAsked) {
  EXPECT_EQ(LabelOf(root.GetComponentInChildren<Tag>()), "root");  // the object itself first
  // Depth first: b's grandchild comes before root's later child c.
  EXPECT_EQ(LabelOf(root.GetComponentInChildren<Special>()), "b1s");
  // With inactive objects included, a's subtree is visited before b's, so a1s comes ahead of b1s.
  EXPECT_EQ(LabelOf(root.GetComponentInChildren<Special>(true)), "a1s");
  // The starting object gets no exception: a is itself inactive, so neither it nor a1 below it is
  // considered.
  EXPECT_EQ(a.GetComponentInChildren<Tag>(), nullptr);
  EXPECT_EQ(LabelOf(a.GetComponentInChildren<Tag>(true)), "a");
  EXPECT_EQ(LabelOf(b.transform().GetComponentInChildren<Tag>()), "b1");
}

TEST_F(LookupTest, InParentIsNearestFirst) {
  // b1x has no components, so the search moves up to b1 and stops there, before reaching root.
  EXPECT_EQ(LabelOf(b1x.GetComponentInParent<Tag>()), "b1");
  EXPECT_EQ(LabelOf(b.GetComponentInParent<Tag>()), "root");
  // The search begins at the object itself, not at its parent.
  EXPECT_EQ(LabelOf(b1.GetComponentInParent<Tag>()), "b1");
  EXPECT_EQ(b1x.GetComponentInParent<Special>()->label, "b1s");
  EXPECT_EQ(root.GetComponentInParent<Special>(), nullptr);
}

TEST_F(LookupTest, AllInASubtreeInVisitingOrder) {
  EXPECT_THAT(Labels<Tag>(root, false), ElementsAre("root", "b1", "b1s", "c", "cs"));
  EXPECT_THAT(Labels<Tag>(root, true),
              ElementsAre("root", "a", "a1", "a1s", "b1", "b1s", "c", "cs"));
  // An inactive start yields an empty list, even though a1 below has not been switched off itself.
  EXPECT_THAT(Labels<Special>(a, false), ElementsAre());
}

TEST_F(LookupTest, FirstInTheSceneGoesThroughTheRootsInOrder) {
  // hidden is the first root but inactive, so the search passes on to root and finds b1s there.
  EXPECT_EQ(LabelOf(loop.scene().FindFirst<Special>()), "b1s");
  EXPECT_EQ(LabelOf(loop.scene().FindFirst<Special>(true)), "h");
}

// The scene's kept index must answer as a fresh walk does after every kind of change.
TEST_F(LookupTest, ActiveInTheSceneFollowsEveryChangeOfStructure) {
  // The reference answer: it goes through the roots in order and walks each tree anew on every
  // call, so it owes nothing to the scene's index.
  const auto walked = [&] {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < loop.scene().rootCount(); ++i)
      for (const std::string& l : Labels<Tag>(loop.scene().root(i), false)) out.push_back(l);
    return out;
  };
  // The answer under test, read from the scene's own list. Entries whose handle tests false are
  // left out before the labels are compared.
  const auto indexed = [&] {
    std::vector<std::string> out;
    for (const Ref<Tag>& t : loop.scene().Active<Tag>())
      if (t) out.push_back(t->label);
    return out;
  };
  // Reading the index before the first change means the changes below act on one that has already
  // been used.
  EXPECT_THAT(indexed(), ElementsAre("root", "b1", "b1s", "c", "cs"));
  // The changes pile up, each acting on what the earlier ones left, so their order is part of the
  // test. c, for example, drops out of the list when moved under the inactive hidden, and returns
  // once hidden is shown.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"activate a", [&] { a.SetActive(true); }},
      {"deactivate b", [&] { b.SetActive(false); }},
      {"add to c", [&] { Add<Tag>(c, "c2"); }},
      {"destroy a component", [&] { DestroyImmediate(*c.GetComponent<Special>()); }},
      {"move c under hidden", [&] { c.SetParent(Ref(hidden)); }},
      {"show hidden", [&] { hidden.SetActive(true); }},
      {"a new root", [&] { Add<Special>(SceneObject::Create("late"), "late"); }},
      {"destroy a1 at the frame's end",
       [&] {
         // Destroy takes effect at the end of a frame, so one frame has to run before the lists
         // are compared.
         Destroy(a1);
         loop.RunFrame();
       }},
      {"disable a tag (still listed)", [&] { root.GetComponent<Tag>()->SetEnabled(false); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_EQ(indexed(), walked()) << "after: " << what;
  }
  // hidden is the first root, so h leads, followed by c and c2 from the object moved below it; cs
  // was destroyed. Under root, a is active but has lost a1, and b is switched off. The disabled
  // root tag is still listed.
  EXPECT_THAT(indexed(), ElementsAre("h", "c", "c2", "root", "a", "late"));
}

// Compares each component on its own with an absolute tolerance of 1e-4, so one component that is
// off is enough to fail.
bool Near(const glm::vec3& x, const glm::vec3& y) {
  return glm::all(glm::lessThan(glm::abs(x - y), glm::vec3(1e-4f)));
}
// q and -q describe the same rotation, hence the absolute value. The dot product is the cosine of
// half the angle between them, so the limit of 1 - 1e-5 admits a difference of about half a
// degree.
bool SameRotation(const glm::quat& x, const glm::quat& y) {
  return std::abs(glm::dot(x, y)) > 1 - 1e-5f;
}
// Takes degrees. The tests turn about one axis at a time with it, so the order in which the three
// angles combine plays no part.
glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

// Names actual four times, and the last three are evaluated only when the check fails, so the
// argument should be an expression without side effects.
#define EXPECT_VEC(actual, expected)  \
  EXPECT_TRUE(Near(actual, expected)) \
      << #actual << " = " << (actual).x << ", " << (actual).y << ", " << (actual).z

// Types that declare themselves are found through their type line; an interface and a subclass
// without a declaration of its own (it reports its base's type) still by what they are.
struct Greeter {
  // The virtual destructor makes the interface polymorphic, which a dynamic_cast from it or across
  // to it requires.
  virtual ~Greeter() = default;
};
class Undeclared final : public Tag, public Greeter {};

TEST(ObjectCast, FindsDeclaredTypesInterfacesAndUndeclaredSubclasses) {
  Loop loop;
  SceneObject& o = SceneObject::Create("o");
  Undeclared& u = o.AddComponent<Undeclared>();
  Special& s = o.AddComponent<Special>();
  // &u is converted to a Greeter pointer for this comparison, so the cast must give the address of
  // the Greeter part, which differs from that of the whole object.
  EXPECT_EQ(o.GetComponent<Greeter>(), &u);
  EXPECT_EQ(o.GetComponent<Undeclared>(), &u);
  // Both components are Tags; u was added first and therefore wins.
  EXPECT_EQ(o.GetComponent<Tag>(), &u);
  EXPECT_EQ(o.GetComponent<Special>(), &s);
  const Object* asObject = &s;
  EXPECT_EQ(ObjectCast<const Tag>(asObject), &s);
  // Both classes derive from Tag, but that shared base must not be enough to pass a Special off as
  // an Undeclared.
  EXPECT_EQ(ObjectCast<const Undeclared>(asObject), nullptr);
  EXPECT_EQ(ObjectCast<Transform>(static_cast<Object*>(&u)), nullptr);
  // A null pointer goes in and null comes out.
  EXPECT_EQ(ObjectCast<Tag>(static_cast<Object*>(nullptr)), nullptr);
}

TEST(Transform, LocalPointsBecomeWorldPoints) {
  // Each row places a parent and gives one point in the parent's space along with the world point
  // it must become. In the last row (1, 2, 3) is scaled to (2, 4, 6), turned by the yaw to (6, 4,
  // -2) and moved to (16, 4, -2); another order of steps would give another point.
  struct Case {
    const char* what;
    glm::vec3 parentPosition, parentEuler, parentScale, local, world;
  };
  const glm::vec3 zero(0), one(1);
  const Case cases[] = {
      {"identity", zero, zero, one, {1, 2, 3}, {1, 2, 3}},
      {"moved", {10, 0, 0}, zero, one, {1, 2, 3}, {11, 2, 3}},
      {"yaw 90 turns +X to -Z", zero, {0, 90, 0}, one, {1, 0, 0}, {0, 0, -1}},
      {"yaw 90 turns +Z to +X", zero, {0, 90, 0}, one, {0, 0, 1}, {1, 0, 0}},
      {"pitch 90 turns +Z down", zero, {90, 0, 0}, one, {0, 0, 1}, {0, -1, 0}},
      {"roll 90 turns +X up", zero, {0, 0, 90}, one, {1, 0, 0}, {0, 1, 0}},
      {"scaled", zero, zero, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
      {"scale, then rotation, then position",
       {10, 0, 0},
       {0, 90, 0},
       {2, 2, 2},
       {1, 2, 3},
       {16, 4, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a scene of its own, so no objects are carried over from the previous one.
    Loop loop;
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().SetLocalPosition(c.parentPosition);
    parent.transform().SetLocalEulerAngles(c.parentEuler);
    parent.transform().SetLocalScale(c.parentScale);
    SceneObject& child = SceneObject::Create("child", Ref(parent));
    child.transform().SetLocalPosition(c.local);
    EXPECT_VEC(child.transform().position(), c.world);
    // The child's local position is c.local, so transforming that point by the parent must land
    // exactly where the child is.
    EXPECT_VEC(parent.transform().TransformPoint(c.local), c.world);
    EXPECT_VEC(parent.transform().InverseTransformPoint(c.world), c.local);
    // glm matrices are stored by column, and column 3 holds the translation.
    EXPECT_VEC(glm::vec3(child.transform().LocalToWorldMatrix()[3]), c.world);
    const glm::mat4 roundTrip =
        child.transform().LocalToWorldMatrix() * child.transform().WorldToLocalMatrix();
    // The product must be the identity. That matrix is symmetric, so its column i can stand in for
    // row i.
    for (int i = 0; i < 4; ++i)
      EXPECT_VEC(glm::vec3(glm::row(roundTrip, i)), glm::vec3(glm::mat4(1.0f)[i]));
    // A world position has to be turned back into the parent's space before it is stored: in the
    // last case, one unit up in the world is only half a unit locally, because the parent scales
    // by 2.
    child.transform().SetPosition(c.world + glm::vec3(0, 1, 0));
    EXPECT_VEC(child.transform().position(), c.world + glm::vec3(0, 1, 0));
  }
}

TEST(Transform, DirectionsAndAxesIgnoreScaleAndPosition) {
  Loop loop;
  SceneObject& parent = SceneObject::Create("parent");
  Transform& p = parent.transform();
  p.SetLocalPosition({10, 0, 0});
  p.SetLocalEulerAngles({0, 90, 0});
  p.SetLocalScale({2, 2, 2});
  // The yaw takes +X to -Z. The result keeps length 1, untouched by the parent's scale of 2 and
  // its offset of 10.
  EXPECT_VEC(p.TransformDirection({1, 0, 0}), glm::vec3(0, 0, -1));
  EXPECT_VEC(p.InverseTransformDirection({0, 0, -1}), glm::vec3(1, 0, 0));
  EXPECT_VEC(p.forward(), glm::vec3(1, 0, 0));
  EXPECT_VEC(p.right(), glm::vec3(0, 0, -1));
  EXPECT_VEC(p.up(), glm::vec3(0, 1, 0));

  SceneObject& child = SceneObject::Create("child", Ref(parent));
  child.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_VEC(child.transform().forward(), glm::vec3(0, 0, -1));  // the yaws add up
  // The child's own scale is 1, so all of this comes from the parent.
  EXPECT_VEC(child.transform().lossyScale(), glm::vec3(2, 2, 2));
  child.transform().SetRotation(Euler(0, 30, 0));
  EXPECT_TRUE(SameRotation(child.transform().rotation(), Euler(0, 30, 0)));
  // The world yaw of 30 sits below a parent yaw of 90, which leaves 30 - 90 = -60 for the local
  // rotation.
  EXPECT_TRUE(SameRotation(child.transform().localRotation(), Euler(0, -60, 0)));
}

TEST(Transform, EulerAnglesReadBackWhatWasSet) {
  Loop loop;
  Transform& t = SceneObject::Create("o").transform();
  for (const glm::vec3 e :
       {glm::vec3(30, 0, 0), glm::vec3(0, 30, 0), glm::vec3(0, 0, 30), glm::vec3(10, 20, 30)}) {
    t.SetLocalEulerAngles(e);
    // The object has no parent, so its world angles equal the local ones just set.
    EXPECT_VEC(t.eulerAngles(), e);
  }
  t.SetLocalRotation(glm::quat(0, 0, 0, 0));  // the all-zero quaternion normalises to identity
  // glm's four-number quaternion constructor takes w first, so this is the identity.
  EXPECT_TRUE(SameRotation(t.localRotation(), glm::quat(1, 0, 0, 0)));
}

// The world pose is cached: every way of changing a pose up the chain must reach the queries
// below it, after a query has filled the cache.
TEST(Transform, CachedWorldPoseFollowsEveryChangeAbove) {
  Loop loop;
  SceneObject& root = SceneObject::Create("root");
  SceneObject* leaf = &root;
  // Builds a chain in which each new object hangs below the last, one unit further along X; the
  // sixth therefore ends up at x = 6.
  for (int i = 0; i < 6; ++i) {
    leaf = &SceneObject::Create("level", Ref(*leaf));
    leaf->transform().SetLocalPosition({1, 0, 0});
  }
  Transform& t = leaf->transform();
  // The second level, at x = 2, with four more levels below it.
  Transform& middle = root.child(0).child(0).transform();
  // This query fills the caches along the chain, so the changes that follow have something stale
  // to replace.
  EXPECT_VEC(t.position(), glm::vec3(6, 0, 0));

  middle.SetLocalEulerAngles({0, 90, 0});  // the 4 levels below now run along -Z
  EXPECT_VEC(t.position(), glm::vec3(2, 0, -4));
  root.transform().SetLocalScale({2, 2, 2});
  // Scaling the root doubles every offset below it, taking (2, 0, -4) to (4, 0, -8).
  EXPECT_VEC(t.position(), glm::vec3(4, 0, -8));
  EXPECT_VEC(t.lossyScale(), glm::vec3(2, 2, 2));
  root.transform().SetPosition({0, 5, 0});
  // Raising the root by 5 puts the leaf at (4, 5, -8), so that world point must map to the leaf's
  // own origin.
  EXPECT_VEC(t.InverseTransformPoint({4, 5, -8}), glm::vec3(0));

  // Re-parenting below an object that moved after the last query.
  SceneObject& other = SceneObject::Create("other");
  // Fills this object's cache at the origin, so the move on the next line leaves an outdated pose
  // unless it is noticed.
  EXPECT_VEC(other.transform().position(), glm::vec3(0));
  other.transform().SetLocalPosition({0, 0, 100});
  // With false, middle keeps its local pose, the offset (1, 0, 0) and the yaw, and its world pose
  // changes instead.
  middle.sceneObject().SetParent(Ref(other), false);
  EXPECT_VEC(t.position(), glm::vec3(1, 0, 96));  // unscaled now: 4 along -Z after the yaw
  // A write through reflection (what loading and copying do).
  struct PositionWriter final : FieldVisitor {
    void Visit(const char*, bool&) override {}
    void Visit(const char*, int32_t&) override {}
    void Visit(const char*, int64_t&) override {}
    void Visit(const char*, float&) override {}
    void Visit(const char*, double&) override {}
    void Visit(const char*, std::string&) override {}
    void Visit(const char*, glm::vec2&) override {}
    // The one override that does anything. It compares the text of the name, not the pointer, and
    // writes straight through the reference, without going through SetLocalPosition.
    void Visit(const char* name, glm::vec3& v) override {
      if (std::string_view(name) == "position") v = {0, 0, 50};
    }
    void Visit(const char*, glm::vec4&) override {}
    void Visit(const char*, glm::quat&) override {}
    void Visit(const char*, Color&) override {}
    void VisitEnum(const char*, const EnumAccess&) override {}
    void VisitHandle(const char*, HandleBase&, const TypeInfo&) override {}
    void VisitRecord(const char*, const RecordAccess&) override {}
    void VisitList(const char*, const ListAccess&) override {}
    void VisitEvent(const char*, const EventAccess&) override {}
  } writer;
  other.transform().Reflect(writer);
  // The leaf is two parents below the written field and still has to follow: 50 + 1 along X and -4
  // along Z from the yawed levels give (1, 0, 46).
  EXPECT_VEC(t.position(), glm::vec3(1, 0, 46));
}

TEST(SetParent, KeepsTheWorldPoseOrTheLocalOne) {
  Loop loop;
  SceneObject& parent = SceneObject::Create("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});

  // The parent is shared by both rounds, but each round moves its object back to the roots at the
  // end, so neither sees the other's child.
  for (const bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld ? "keep world" : "keep local");
    SceneObject& o = SceneObject::Create("o");
    o.transform().SetLocalPosition({1, 2, 3});
    o.transform().SetLocalEulerAngles({0, 45, 0});
    o.SetParent(Ref(parent), keepWorld);
    EXPECT_EQ(o.parent(), &parent);
    EXPECT_EQ(&parent.child(parent.childCount() - 1), &o);  // last among its new siblings
    if (keepWorld) {
      EXPECT_VEC(o.transform().position(), glm::vec3(1, 2, 3));
      EXPECT_TRUE(SameRotation(o.transform().rotation(), Euler(0, 45, 0)));
      // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become one
      // half.
      EXPECT_VEC(o.transform().lossyScale(), glm::vec3(1, 1, 1));
    } else {
      EXPECT_VEC(o.transform().localPosition(), glm::vec3(1, 2, 3));
      // The unchanged local (1, 2, 3) now goes through the parent: doubled to (2, 4, 6), turned to
      // (6, 4, -2) and moved by 10 along X.
      EXPECT_VEC(o.transform().position(), glm::vec3(16, 4, -2));
      // The object's own yaw of 45 adds to the parent's 90.
      EXPECT_TRUE(SameRotation(o.transform().rotation(), Euler(0, 135, 0)));
    }
    const glm::vec3 world = o.transform().position();
    // An empty handle as the parent makes the object a root again, and true asks for the world
    // pose to be kept.
    o.SetParent({}, true);  // back to the roots
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_VEC(o.transform().position(), world);
    // An object that returns to the roots goes to the end of their list.
    EXPECT_EQ(o.SiblingIndex(), loop.scene().rootCount() - 1);
  }
}

}  // namespace
}  // namespace Engine
