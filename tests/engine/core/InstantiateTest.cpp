// Cloning: authored fields copied, handles inside the source remapped, outside ones kept.
#include <gtest/gtest.h>

#include "engine/core/EventList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/CoreScenes.h"

namespace Engine {
namespace {

// The template uses RIDE, which is not the field's default, so an enum that was not copied would
// be noticed.
enum class Mode { WALK, RIDE };
AIRTURN_ENUM(Mode, WALK, RIDE)

class Wheel final : public Behaviour {
  AIRTURN_OBJECT(Wheel, Behaviour)

 public:
  float radius = 0.3f;
  // Reflect doesn't visit spins or awoken, so cloning leaves them at their initial values.
  int spins = 0;  // run-time
  bool awoken = false;

  void Spin() { ++spins; }
  void Awake() override { awoken = true; }
  // Base::Reflect has to be called so that the base's own fields are visited too.
  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "radius", radius);
  }
  // Registers Spin under the name by which the event calls in SpinCall look it up; the two strings
  // must stay the same.
  static void DeclareMethods(MethodList& m) { m.Add("Spin", &Wheel::Spin); }
};

// A plain record and not an engine object, used to put handles one level deeper: a single one, and
// a list of them.
struct Link {
  Ref<Wheel> wheel;
  std::vector<Ref<SceneObject>> objects;

  void Reflect(FieldVisitor& v) {
    Field(v, "wheel", wheel);
    Field(v, "objects", objects);
  }
};

// Holds one field of each kind that cloning must handle: plain values, an enum, handles, a record,
// a list of records and an event list. Reflect decides what is copied, so a field left out of it
// stays at its default.
class Rider final : public Behaviour {
  AIRTURN_OBJECT(Rider, Behaviour)

 public:
  int32_t score = 0;
  std::string title;
  Color tint;
  Mode mode = Mode::WALK;
  Ref<SceneObject> self;
  Ref<Wheel> front;
  Ref<SceneObject> outside;
  Link link;
  std::vector<Link> links;
  EventList<> onJump;
  int jumps = 0;          // run-time
  // The value -1 means Awake has not run on this instance.
  int scoreAtAwake = -1;  // run-time

  // Records the score as it stands when the hook runs, which shows whether the copied fields were
  // already in place by then.
  void Awake() override { scoreAtAwake = score; }
  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "score", score);
    Field(v, "title", title);
    Field(v, "tint", tint);
    Field(v, "mode", mode);
    Field(v, "self", self);
    Field(v, "front", front);
    Field(v, "outside", outside);
    Field(v, "link", link);
    Field(v, "links", links);
    Field(v, "onJump", onJump);
  }
};

// Describes a call as data: a target held as a plain Object and a method named by text. Cloning
// can therefore remap the target like any other handle.
PersistentCall SpinCall(const Wheel& w) {
  PersistentCall c;
  c.target = Ref<Object>(w);
  c.method = "Spin";
  c.argument = ArgumentMode::None;
  return c;
}

// Climbs the parent chain from o, counting o itself as inside. A null o, or a chain that ends
// without meeting root, gives false.
bool IsInside(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// rider (Rider) ── front (Wheel)
//               └─ back (Wheel, inactive) ── hub
// plus a live "track" object with a Wheel, outside the template.
class InstantiateTest : public testing::Test {
 protected:
  InstantiateTest() {
    // A detached root stays out of the live scene, and the children created below it belong to the
    // template with it.
    auto root = SceneObject::CreateDetached("rider");
    Rider& r = root->AddComponent<Rider>();
    SceneObject& frontObject = SceneObject::Create("front", Ref(*root));
    SceneObject& backObject = SceneObject::Create("back", Ref(*root));
    SceneObject& hub = SceneObject::Create("hub", Ref(backObject));
    Wheel& front = frontObject.AddComponent<Wheel>();
    Wheel& back = backObject.AddComponent<Wheel>();
    backObject.SetActive(false);
    front.radius = 0.35f;
    frontObject.transform().SetLocalPosition({0, 0, 1});
    r.score = 12;
    r.title = "Daredevil";
    r.tint = Color{1, 0, 0, 1};
    r.mode = Mode::RIDE;
    r.self = Ref(*root);
    r.front = Ref(front);
    r.outside = Ref(track);
    // Each container mixes a handle into the template with one to the live track, so remapping
    // must decide for each handle and not for the list as a whole.
    r.link = Link{Ref(back), {Ref(hub), Ref(track)}};
    r.links = {Link{Ref(front), {}}, Link{trackWheel, {Ref(*root)}}};
    r.onJump.persistentCalls() = {SpinCall(front), SpinCall(trackWheel)};
    // Set away from its default, so that a clone which wrongly copied this run-time field would
    // show 5 instead of 0.
    r.jumps = 5;
    // Comes last because it hands ownership of the finished tree to the template; from here on the
    // tests reach it through rider->root().
    rider = std::make_unique<Template>(std::move(root));
  }

  Rider& Source() const { return *rider->root()->GetComponent<Rider>(); }

  // The loop is declared first because track is created in its scene, and the constructor body
  // then points template handles at track. Members are destroyed in reverse order, so the template
  // goes before the objects it refers to and before the loop.
  Loop loop;
  SceneObject& track = SceneObject::Create("track");
  Wheel& trackWheel = track.AddComponent<Wheel>();
  std::unique_ptr<Template> rider;
};

TEST_F(InstantiateTest, CopiesAuthoredValuesAndStructure) {
  SceneObject& copy = Instantiate(*rider);
  const Rider& r = *copy.GetComponent<Rider>();
  EXPECT_EQ(r.score, 12);
  EXPECT_EQ(r.title, "Daredevil");
  // The extra parentheses keep the commas in the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(r.tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(r.mode, Mode::RIDE);
  EXPECT_EQ(copy.name(), "rider");
  ASSERT_EQ(copy.childCount(), 2u);
  EXPECT_EQ(copy.child(0).name(), "front");
  EXPECT_EQ(copy.child(0).transform().localPosition(), glm::vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(copy.child(0).GetComponent<Wheel>()->radius, 0.35f);
  EXPECT_FALSE(copy.child(1).activeSelf());
  EXPECT_EQ(copy.child(1).child(0).name(), "hub");
  EXPECT_TRUE(copy.inScene());
  // Only the copy joins the scene; the template's own tree stays out of it.
  EXPECT_FALSE(rider->root()->inScene());
}

TEST_F(InstantiateTest, RemapsHandlesIntoTheCopyAndKeepsOutsideOnes) {
  SceneObject& copy = Instantiate(*rider);
  Rider& r = *copy.GetComponent<Rider>();
  SceneObject& front = copy.child(0);
  SceneObject& back = copy.child(1);
  EXPECT_EQ(r.self.Get(), &copy);
  EXPECT_EQ(r.front.Get(), front.GetComponent<Wheel>());
  EXPECT_EQ(r.outside.Get(), &track);
  // Inside a nested record, and inside lists of handles and of records.
  EXPECT_EQ(r.link.wheel.Get(), back.GetComponent<Wheel>());
  ASSERT_EQ(r.link.objects.size(), 2u);
  EXPECT_EQ(r.link.objects[0].Get(), &back.child(0));
  EXPECT_EQ(r.link.objects[1].Get(), &track);
  ASSERT_EQ(r.links.size(), 2u);
  EXPECT_EQ(r.links[0].wheel.Get(), front.GetComponent<Wheel>());
  EXPECT_EQ(r.links[1].wheel.Get(), &trackWheel);
  EXPECT_EQ(r.links[1].objects[0].Get(), &copy);
  // Event list targets: the copy's own wheel, and the outside one.
  r.onJump.Invoke();
  // The event holds two calls. The one aimed at the template's front wheel must now reach the
  // copy's wheel, while the other still reaches the track's.
  EXPECT_EQ(front.GetComponent<Wheel>()->spins, 1);
  EXPECT_EQ(rider->root()->child(0).GetComponent<Wheel>()->spins, 0);
  EXPECT_EQ(trackWheel.spins, 1);
  // The source is untouched.
  EXPECT_EQ(Source().front.Get(), rider->root()->child(0).GetComponent<Wheel>());
}

TEST_F(InstantiateTest, RunTimeFieldsStartAtTheirDefaults) {
  const Rider& r = *Instantiate(*rider).GetComponent<Rider>();
  // Shows that the source really held a value other than the default, without which the next check
  // would prove nothing.
  EXPECT_EQ(Source().jumps, 5);
  EXPECT_EQ(r.jumps, 0);
}

TEST_F(InstantiateTest, AwakeRunsOnAnActiveCopyWithItsFieldsInPlace) {
  SceneObject& copy = Instantiate(*rider);
  EXPECT_EQ(copy.GetComponent<Rider>()->scoreAtAwake, 12);
  EXPECT_TRUE(copy.child(0).GetComponent<Wheel>()->awoken);
  EXPECT_FALSE(copy.child(1).GetComponent<Wheel>()->awoken);  // copied inactive
  EXPECT_EQ(Source().scoreAtAwake, -1);                       // template contents get no hooks

  // A copy takes over the inactive state of its source, so Awake is held back until the copy is
  // activated, and then sees the score of 12.
  rider->root()->SetActive(false);
  SceneObject& dormant = Instantiate(*rider);
  EXPECT_EQ(dormant.GetComponent<Rider>()->scoreAtAwake, -1);
  dormant.SetActive(true);
  EXPECT_EQ(dormant.GetComponent<Rider>()->scoreAtAwake, 12);
}

TEST_F(InstantiateTest, CopyOfALiveObjectRemapsToItselfAndLandsUnderTheParent) {
  SceneObject& first = Instantiate(*rider);
  SceneObject& holder = SceneObject::Create("holder");
  holder.transform().SetLocalPosition({5, 0, 0});
  // Cloning through a component copies the whole object it sits on and returns the matching
  // component of the copy.
  Rider& second = Instantiate(*first.GetComponent<Rider>(), Ref(holder));
  EXPECT_EQ(&second.sceneObject(), &holder.child(0));
  EXPECT_EQ(second.self.Get(), &second.sceneObject());
  // The source here is itself a clone, and its handles point into the first copy; they must be
  // remapped again to the second.
  EXPECT_EQ(second.front->sceneObject().parent(), &second.sceneObject());
  EXPECT_EQ(first.GetComponent<Rider>()->self.Get(), &first);

  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The position and rotation are given in world terms. holder stands at x = 5, so taking them as
  // local would put the object at (6, 2, 3).
  SceneObject& placed = Instantiate(*rider->root(), glm::vec3(1, 2, 3), turned, Ref(holder));
  EXPECT_LT(glm::length(placed.transform().position() - glm::vec3(1, 2, 3)), 1e-5f);
  EXPECT_GT(std::abs(glm::dot(placed.transform().rotation(), turned)), 1 - 1e-5f);
}

TEST(InstantiateBuilt, EveryHandleOfTheCopyPointsInsideIt) {
  Loop loop;
  // A template of 20 linked pieces, large enough for handles to cross between many objects.
  const auto rig = Airturn::Test::BuildPieceTemplate(20);
  SceneObject& copy = Instantiate(*rig);
  std::vector<Airturn::Test::Piece*> pieces;
  copy.GetComponentsInChildren(pieces);
  ASSERT_EQ(pieces.size(), 20u);
  for (const Airturn::Test::Piece* p : pieces) {
    SCOPED_TRACE(p->label);
    EXPECT_EQ(p->awakeCalls, 1);
    EXPECT_EQ(p->root.Get(), &copy);
    ASSERT_TRUE(p->next);
    // The pieces form a ring by index, with 19 leading back to 0, so each next handle points at
    // another piece of the same copy.
    EXPECT_EQ(p->next->index, (p->index + 1) % 20);
    EXPECT_TRUE(IsInside(&p->next->sceneObject(), copy));
    // The links point at components on the piece's parent object. That parent belongs to the copy,
    // so a link still aimed at the template would differ.
    for (const auto& l : p->links) EXPECT_EQ(&l->sceneObject(), p->sceneObject().parent());
  }
  EXPECT_EQ(rig->root()->GetComponent<Airturn::Test::Piece>()->awakeCalls, 0);
}

}  // namespace
}  // namespace Engine
