// Hook order within a frame, Start timing, hierarchy order, enabling, activation and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Probe.h"

namespace Airturn::Test {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Logs the stages the loop gives its systems.
class StageRecorder final : public LoopSystem {
 public:
  // The "sys." prefix puts these entries in the same shared log as the Probe hooks, so one
  // expected list can check where a system stage falls between component hooks.
  void BeginFrame() override { HookLog().push_back("sys.BeginFrame"); }
  void FixedStep(float) override { HookLog().push_back("sys.FixedStep"); }
  // std::to_string writes six decimals, so an alpha of 0 appears as "0.000000" in the expected
  // lists.
  void AfterFixedSteps(float alpha) override {
    HookLog().push_back("sys.AfterFixedSteps " + std::to_string(alpha));
  }
  void AfterUpdate() override { HookLog().push_back("sys.AfterUpdate"); }
  void Render() override { HookLog().push_back("sys.Render"); }
  void EndFrame() override { HookLog().push_back("sys.EndFrame"); }
};

// Never returns, so it ends only when its owner's routines are dropped. `what` is taken by value
// because the coroutine frame then holds its own copy; a reference to the caller's temporary
// string would dangle at the first resume. `p` is a reference and has to outlive the routine.
Routine Forever(Probe& p, std::string what, bool endOfFrame) {
  for (;;) {
    if (endOfFrame) {
      co_await EndOfFrame{};
    } else {
      co_await NextFrame{};
    }
    // Comes after the wait, so starting the routine logs nothing; the first entry shows when the
    // first wait ended.
    p.Note(what);
  }
}

// Keeps the log's order. The dot in the suffix matters: ".Update" matches "a.Update" but not
// "a.FixedUpdate" or "a.LateUpdate", while plain "Update" matches all three.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& e : log)
    if (e.ends_with(suffix)) out.push_back(e);
  return out;
}

// The answer for a type is kept: a system added later must still be found, and the first one of
// a type wins; a base type finds the derived system.
TEST(LoopSystems, FindSystemSeesSystemsAddedAfterAnEarlierAnswer) {
  struct Other final : LoopSystem {};
  Loop loop;
  // Asked before anything is added, so that a remembered "none" would make the next lookup fail.
  EXPECT_EQ(loop.FindSystem<StageRecorder>(), nullptr);
  auto& first = loop.AddSystem(std::make_unique<StageRecorder>());
  EXPECT_EQ(loop.FindSystem<StageRecorder>(), &first);
  EXPECT_EQ(loop.FindSystem<Other>(), nullptr);
  auto& other = loop.AddSystem(std::make_unique<Other>());
  // A second recorder must not displace the first one, neither in a fresh search nor in the answer
  // already kept.
  loop.AddSystem(std::make_unique<StageRecorder>());
  EXPECT_EQ(loop.FindSystem<Other>(), &other);
  EXPECT_EQ(loop.FindSystem<StageRecorder>(), &first);
  EXPECT_EQ(loop.FindSystem<LoopSystem>(), &first);
}

TEST_F(LoopTest, FrameRunsEveryStageInItsOrder) {
  loop.AddSystem(std::make_unique<StageRecorder>());
  SceneObject& o = SceneObject::Create("a");
  Probe& a = AddProbe(o);
  // Both routines start inside Start and reach their first wait there. They differ only in the
  // wait, so their entries mark where the loop resumes each kind.
  a.action = [](Probe& p, const std::string& hook) {
    if (hook == "Start") {
      p.StartRoutine(Forever(p, "next", false));
      p.StartRoutine(Forever(p, "end", true));
    }
    // Destroy is requested in the middle of frame 2, so that frame also shows that the rest of the
    // stages still run before the object goes.
    if (hook == "Update" && Time::frameCount() == 2) Destroy(p.sceneObject());
  };
  // Awake and OnEnable run inside AddProbe, before any frame.
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

  loop.RunFrame();
  // There is no "a.next" yet: a NextFrame wait begun in frame 1 ends in frame 2, whereas
  // EndOfFrame ends in the same frame. Alpha is 0 because a 0.02 s frame is used up by exactly one
  // fixed step.
  EXPECT_THAT(Take(), ElementsAre("sys.BeginFrame", "a.Start", "a.FixedUpdate", "sys.FixedStep",
                                  "sys.AfterFixedSteps 0.000000", "a.Update", "sys.AfterUpdate",
                                  "a.LateUpdate", "sys.Render", "a.end", "sys.EndFrame"));
  loop.RunFrame();
  // NextFrame routines resume after the Update hooks and before the systems' AfterUpdate. The
  // destruction asked for in Update comes after the end-of-frame routines and before the systems'
  // EndFrame.
  EXPECT_THAT(Take(), ElementsAre("sys.BeginFrame", "a.FixedUpdate", "sys.FixedStep",
                                  "sys.AfterFixedSteps 0.000000", "a.Update", "a.next",
                                  "sys.AfterUpdate", "a.LateUpdate", "sys.Render", "a.end",
                                  "a.OnDisable", "a.OnDestroy", "sys.EndFrame"));
  // Forever has no end of its own, so a count of zero means destroying the object removed both
  // routines.
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// An object made from inside any stage of frame 1 is woken at once, sits out the rest of the
// frame, and gets Start before its first FixedUpdate or Update.
TEST(Start, ComesBeforeTheFirstUpdateForObjectsCreatedDuringAFrame) {
  struct Case {
    const char* stage;
    int updates;  // of the new object over frames 1..3
  };
  // The "next" routine first resumes in frame 2, after that frame's Update pass, so its new object
  // updates in frame 3 only. The other stages spawn in frame 1, which leaves Update in frames 2
  // and 3.
  for (const Case& c : {Case{"Start", 2}, Case{"FixedUpdate", 2}, Case{"Update", 2},
                        Case{"LateUpdate", 2}, Case{"next", 1}, Case{"end", 2}}) {
    SCOPED_TRACE(c.stage);
    // The previous case's loop wrote its tear-down hooks to the shared log when it went out of
    // scope; they must not count here.
    HookLog().clear();
    Loop loop(std::make_unique<ManualClock>(0.02));
    Probe& spawner = AddProbe(SceneObject::Create("spawner"));
    spawner.action = [stage = std::string(c.stage)](Probe& p, const std::string& hook) {
      if (hook == "Start") {
        p.StartRoutine(Forever(p, "next", false));
        p.StartRoutine(Forever(p, "end", true));
      }
      // The frame check limits each case to one spawn, since most of these stages come round again
      // every frame. The new probe has no action and so spawns nothing itself.
      if (hook == stage && Time::frameCount() == (stage == "next" ? 2u : 1u)) {
        AddProbe(SceneObject::Create("new"));
      }
    };
    loop.RunFrames(3);
    const auto log = HookLog();
    // Gives a position in the copied log, so hooks can be compared by order and by adjacency; an
    // entry that is not there gives end().
    const auto first = [&](const std::string& e) { return std::find(log.begin(), log.end(), e); };
    // An ASSERT, because the position checks below mean nothing when the new object never started.
    ASSERT_NE(first("new.Start"), log.end());
    EXPECT_EQ(first("new.Awake") + 1, first("new.OnEnable"));
    EXPECT_LT(first("new.OnEnable"), first("new.Start"));
    for (const char* hook : {"new.FixedUpdate", "new.Update", "new.LateUpdate"})
      EXPECT_LT(first("new.Start"), first(hook)) << hook;
    EXPECT_EQ(std::count(log.begin(), log.end(), "new.Start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "new.Update"), c.updates);
  }
}

// Depth first means that c1's child g1 comes before c1's sibling c2, and that both components of
// r1 run before any of its children.
TEST_F(LoopTest, ComponentsRunDepthFirstInTheOrderAdded) {
  SceneObject& r1 = SceneObject::Create("r1");
  AddProbe(r1, "r1.first");
  AddProbe(r1, "r1.second");
  SceneObject& c1 = SceneObject::Create("c1", Ref(r1));
  AddProbe(c1);
  AddProbe(SceneObject::Create("g1", Ref(c1)));
  SceneObject& c2 = SceneObject::Create("c2", Ref(r1));
  AddProbe(c2);
  SceneObject& r2 = SceneObject::Create("r2");
  AddProbe(r2);
  loop.RunFrame();
  EXPECT_THAT(Only(Take(), ".Update"),
              ElementsAre("r1.first.Update", "r1.second.Update", "c1.Update", "g1.Update",
                          "c2.Update", "r2.Update"));

  // A moved object goes last among its new siblings, with its subtree.
  c1.SetParent(Ref(r2));
  // r3 is created after the move, yet the order is r2, c1, g1, r3: the moved subtree now belongs
  // to r2 and is finished before the next root.
  AddProbe(SceneObject::Create("r3"));
  loop.RunFrame();
  EXPECT_THAT(Only(Take(), ".Update"),
              ElementsAre("r1.first.Update", "r1.second.Update", "c2.Update", "r2.Update",
                          "c1.Update", "g1.Update", "r3.Update"));
}

// Has only a late hook (and Start): the loop leaves it out of the other per-frame walks.
class LateOnly final : public Behaviour {
  AIRTURN_OBJECT(LateOnly, Behaviour)

 public:
  // Not a Probe, so it writes the same "name.Hook" form by hand; its Awake and OnEnable leave no
  // entry.
  void Start() override { HookLog().push_back(sceneObject().name() + ".Start"); }
  void LateUpdate() override { HookLog().push_back(sceneObject().name() + ".LateUpdate"); }
};
// Gets every hook from its base.
class InheritingProbe final : public Probe {
  AIRTURN_OBJECT(InheritingProbe, Probe)
};
// Overrides nothing.
class Quiet final : public Behaviour {
  AIRTURN_OBJECT(Quiet, Behaviour)
};

TEST_F(LoopTest, PerFrameHooksReachTheTypesThatHaveThemInHierarchyOrder) {
  // Exact equality: Start is overridden too but sets no flag, as the flags cover just the
  // per-frame hooks.
  EXPECT_EQ(LateOnly::StaticType().flags, Component::kLateUpdateHook);
  // Overrides found in a base class must count, or a type that only inherits its hooks would be
  // left out of the walks.
  EXPECT_EQ(InheritingProbe::StaticType().flags, Probe::StaticType().flags);
  EXPECT_EQ(Probe::StaticType().flags,
            Component::kFixedUpdateHook | Component::kUpdateHook | Component::kLateUpdateHook);
  EXPECT_EQ(Quiet::StaticType().flags, 0u);

  SceneObject& a = SceneObject::Create("a");
  AddProbe(a);
  SceneObject::Create("b", Ref(a)).AddComponent<LateOnly>();
  SceneObject& c = SceneObject::Create("c", Ref(a));
  // Sits ahead of the inheriting probe on the same object, so the walk has to pass a component
  // without hooks and still reach the next one.
  c.AddComponent<Quiet>();
  // AddProbe can only make a plain Probe, so this one is built and tagged by hand before it is
  // added.
  auto inheriting = std::make_unique<InheritingProbe>();
  inheriting->tag = "c";
  c.Add(std::move(inheriting));
  AddProbe(SceneObject::Create("d"));
  Take();
  loop.RunFrame();
  // b gets Start although it has no FixedUpdate or Update, is missing from those two passes, and
  // takes its place between a and c again in LateUpdate.
  EXPECT_THAT(Take(),
              ElementsAre("a.Start", "b.Start", "c.Start", "d.Start", "a.FixedUpdate",
                          "c.FixedUpdate", "d.FixedUpdate", "a.Update", "c.Update", "d.Update",
                          "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"));
}

// A tree switched on counts as active as a whole before its first Awake, and each of its objects
// gets its hooks once, whatever the first hooks do to the rest of the tree.
TEST(Activation, AWholeTreeCountsAsActiveBeforeItsFirstAwake) {
  // `inRootAwake` changes the tree from inside the first hook; `log` is what switching the root on
  // must then write.
  struct Case {
    const char* name;
    std::function<void(SceneObject& c1, SceneObject& g)> inRootAwake;
    std::vector<std::string> log;
  };
  // In the second case c1 and g are off when the walk gets to them, so neither wakes. In the
  // third, g becomes a root of its own and wakes inside SetParent, which is why its hooks fall
  // between root.Awake and root.OnEnable; the walk does not wake it again.
  const std::vector<Case> cases = {
      {"as it is",
       [](SceneObject&, SceneObject&) {},
       {"root.Awake", "root.OnEnable", "c1.Awake", "c1.OnEnable", "g.Awake", "g.OnEnable"}},
      {"a child switched off",
       [](SceneObject& c1, SceneObject&) { c1.SetActive(false); },
       {"root.Awake", "root.OnEnable"}},
      {"a grandchild moved out",
       [](SceneObject&, SceneObject& g) { g.SetParent({}); },
       {"root.Awake", "g.Awake", "g.OnEnable", "root.OnEnable", "c1.Awake", "c1.OnEnable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loop loop;
    HookLog().clear();
    SceneObject& root = SceneObject::Create("root");
    // Switched off before any probe is added, so nothing wakes until the whole tree is built.
    root.SetActive(false);
    SceneObject& c1 = SceneObject::Create("c1", Ref(root));
    SceneObject& g = SceneObject::Create("g", Ref(c1));
    SceneObject& c2 = SceneObject::Create("c2", Ref(root));
    // Off by its own switch, so the root coming on must not bring it along; it appears in none of
    // the expected logs.
    c2.SetActive(false);
    Probe& top = AddProbe(root);
    Probe& child = AddProbe(c1);
    AddProbe(g);
    AddProbe(c2);
    std::vector<bool> seen;
    top.action = [&](Probe& p, const std::string& hook) {
      // `seen` is declared after `loop` and so is destroyed before it. The last hooks at tear-down
      // still call this lambda, and they have to return here before reaching `seen`.
      if (hook != "Awake") return;
      seen = {c1.activeInHierarchy(), g.activeInHierarchy(), c2.activeInHierarchy()};
      // The lookups already find probes at this point, even c1's, whose own Awake has not run.
      EXPECT_EQ(p.GetComponentInChildren<Probe>(), &p);
      EXPECT_EQ(c1.GetComponentInChildren<Probe>(), &child);
      c.inRootAwake(c1, g);
    };
    root.SetActive(true);
    EXPECT_THAT(seen, ElementsAre(true, true, false));
    EXPECT_EQ(HookLog(), c.log);
    // What was switched off wakes when it comes back, once.
    HookLog().clear();
    c1.SetActive(true);
    // Puts the moved grandchild back, so that all the cases go through the root's round trip below
    // with the same tree.
    g.SetParent(Ref(c1));
    root.SetActive(false);
    root.SetActive(true);
    // Adds the Awakes from both logs, which must come to one. With the child switched off that is
    // 0 before and 1 now; in the other cases it is 1 before and 0 now.
    for (const char* name : {"c1", "g"})
      EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), std::string(name) + ".Awake") +
                    std::count(c.log.begin(), c.log.end(), std::string(name) + ".Awake"),
                1)
          << name;
  }
}

// An object switched off from one of its components' Awake: the components after it wait.
TEST_F(LoopTest, SwitchedOffInAnAwakeTheRestWakeWhenItIsBack) {
  SceneObject& o = SceneObject::Create("o");
  o.SetActive(false);
  Probe& a = AddProbe(o, "a");
  AddProbe(o, "b");
  a.action = [&](Probe&, const std::string& hook) {
    // Switches the object off while its activation is still going through the components, between
    // a's Awake and a's OnEnable.
    if (hook == "Awake") o.SetActive(false);
  };
  o.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a.Awake"));
  o.SetActive(true);
  // a picks up where it stopped: Awake is not repeated, only the OnEnable it missed. b gets both
  // hooks, having never been reached the first time.
  EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "b.Awake", "b.OnEnable"));
}

TEST_F(LoopTest, DisabledBehaviourSitsOutUntilEnabledAndStartsOnce) {
  Probe& b = AddProbe(SceneObject::Create("b"));
  b.SetEnabled(false);
  // A repeat with the same value must not log a second OnDisable.
  b.SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("b.Awake", "b.OnEnable", "b.OnDisable"));
  // The object itself is active here, so the frames show that a disabled component gets neither
  // Start nor any per-frame hook.
  loop.RunFrames(2);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(b.IsActiveAndEnabled());

  b.SetEnabled(true);
  loop.RunFrame();
  EXPECT_THAT(Take(),
              ElementsAre("b.OnEnable", "b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"));

  b.SetEnabled(false);
  loop.RunFrame();
  b.SetEnabled(true);
  loop.RunFrame();
  // OnEnable comes again with each enabling, but Start does not: it already ran in the earlier
  // frame.
  EXPECT_THAT(Take(), ElementsAre("b.OnDisable", "b.OnEnable", "b.FixedUpdate", "b.Update",
                                  "b.LateUpdate"));
}

// Components left waiting start in hierarchy order, whatever the order they were enabled in;
// one enabled by an earlier one's Start starts in the same frame.
TEST_F(LoopTest, WaitingBehavioursStartInHierarchyOrderOnceEnabled) {
  SceneObject& root = SceneObject::Create("root");
  Probe& a = AddProbe(SceneObject::Create("a", Ref(root)));
  Probe& b = AddProbe(SceneObject::Create("b", Ref(root)));
  Probe& c = AddProbe(SceneObject::Create("c", Ref(root)));
  // Disabled before the first frame, so all three are awake but still owed their Start.
  for (Probe* p : {&a, &b, &c}) p->SetEnabled(false);
  loop.RunFrames(2);
  Take();
  a.action = [&](Probe&, const std::string& hook) {
    if (hook == "Start") b.SetEnabled(true);
  };
  // c before a, the reverse of the hierarchy, so that starting in enabling order would show up in
  // the log.
  c.SetEnabled(true);
  a.SetEnabled(true);
  loop.RunFrame();
  // b is enabled last, from inside a.Start, yet starts before c because it stands between them in
  // the hierarchy. All three then get the fixed step of this same frame.
  EXPECT_THAT(Take(),
              ElementsAre("c.OnEnable", "a.OnEnable", "a.Start", "b.OnEnable", "b.Start", "c.Start",
                          "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update",
                          "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

TEST_F(LoopTest, EnablingOnAnInactiveObjectWaitsForActivation) {
  SceneObject& o = SceneObject::Create("o");
  Probe& p = AddProbe(o);
  o.SetActive(false);
  Take();
  // While the object is inactive the switch only records the wish; neither change may call a hook.
  p.SetEnabled(false);
  p.SetEnabled(true);
  EXPECT_THAT(Take(), IsEmpty());
  p.SetEnabled(false);
  o.SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());  // disabled: no OnEnable on activation
  // The object is active again by now, so enabling acts at once. Awake is not repeated, as it ran
  // when the probe was added.
  p.SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("o.OnEnable"));
}

TEST_F(LoopTest, ActivationFollowsTheWholeHierarchy) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.SetActive(false);
  SceneObject& child = SceneObject::Create("child", Ref(parent));
  SceneObject& grandchild = SceneObject::Create("grandchild", Ref(child));
  AddProbe(parent);
  AddProbe(child);
  AddProbe(grandchild);
  EXPECT_THAT(Take(), IsEmpty());  // nothing wakes under an inactive parent
  // activeSelf is the object's own switch and stays on; activeInHierarchy also needs every
  // ancestor to be on.
  EXPECT_TRUE(grandchild.activeSelf());
  EXPECT_FALSE(grandchild.activeInHierarchy());

  parent.SetActive(true);
  // Each object finishes Awake and OnEnable before its child begins, so a parent is fully enabled
  // when its children wake.
  EXPECT_THAT(Take(), ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake",
                                  "child.OnEnable", "grandchild.Awake", "grandchild.OnEnable"));
  EXPECT_TRUE(grandchild.activeInHierarchy());

  parent.SetActive(false);
  parent.SetActive(true);  // Awake runs once only
  EXPECT_THAT(Take(), ElementsAre("parent.OnDisable", "child.OnDisable", "grandchild.OnDisable",
                                  "parent.OnEnable", "child.OnEnable", "grandchild.OnEnable"));

  // A child switched off itself stays off through its parent's round trip.
  child.SetActive(false);
  parent.SetActive(false);
  parent.SetActive(true);
  // The grandchild goes off with the child. The parent's round trip then touches the parent alone,
  // because the two below were already off and stay off.
  EXPECT_THAT(Take(), ElementsAre("child.OnDisable", "grandchild.OnDisable", "parent.OnDisable",
                                  "parent.OnEnable"));
  parent.SetActive(false);
  child.SetActive(true);  // still under an inactive parent
  // Only the parent's OnDisable: switching the child on under an inactive parent calls nothing
  // until the parent returns.
  EXPECT_THAT(Take(), ElementsAre("parent.OnDisable"));
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("parent.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
}

TEST_F(LoopTest, MovingUnderAnInactiveParentDeactivates) {
  SceneObject& off = SceneObject::Create("off");
  off.SetActive(false);
  SceneObject& o = SceneObject::Create("o");
  AddProbe(o);
  Take();
  // Reparenting alone changes whether the object is active, so the hooks must come from the move,
  // without any SetActive.
  o.SetParent(Ref(off));
  EXPECT_THAT(Take(), ElementsAre("o.OnDisable"));
  // An empty parent makes it a root again. It has been awake before, so only OnEnable follows.
  o.SetParent({});
  EXPECT_THAT(Take(), ElementsAre("o.OnEnable"));
}

TEST_F(LoopTest, ComponentAddedToAnInactiveObjectWakesOnActivation) {
  SceneObject& o = SceneObject::Create("o");
  o.SetActive(false);
  AddProbe(o);
  EXPECT_THAT(Take(), IsEmpty());
  o.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("o.Awake", "o.OnEnable"));
}

TEST_F(LoopTest, SwitchedOffDuringAPhaseSitsOutTheRestOfIt) {
  Probe& first = AddProbe(SceneObject::Create("first"));
  Probe& deactivated = AddProbe(SceneObject::Create("deactivated"));
  Probe& disabled = AddProbe(SceneObject::Create("disabled"));
  // Gets the Starts out of the way, so the frame under test has only per-frame hooks.
  loop.RunFrame();
  first.action = [&](Probe&, const std::string& hook) {
    if (hook != "Update") return;
    deactivated.sceneObject().SetActive(false);
    disabled.SetEnabled(false);
  };
  Take();
  loop.RunFrame();
  // Filtered without the dot to see all three passes. FixedUpdate still reaches everyone because
  // it runs before the switch-off; afterwards the other two get neither Update nor LateUpdate.
  EXPECT_THAT(Only(Take(), "Update"),
              ElementsAre("first.FixedUpdate", "deactivated.FixedUpdate", "disabled.FixedUpdate",
                          "first.Update", "first.LateUpdate"));
}

// Quit sent from a hook walks the components while the Update pass is still walking them.
TEST_F(LoopTest, QuitFromAHookLeavesTheRunningPassIntact) {
  // Created first, so it precedes a in the walk even though its probe is added last.
  SceneObject& x = SceneObject::Create("x");
  Probe& a = AddProbe(SceneObject::Create("a"));
  Probe& b = AddProbe(SceneObject::Create("b"));
  AddProbe(SceneObject::Create("c"));
  AddProbe(SceneObject::Create("d"));
  AddProbe(x);
  loop.RunFrame();
  // Removes a component the Update pass has already gone by, which leaves the list changed behind
  // the walk's position when b then calls Quit.
  a.action = [&](Probe&, const std::string& hook) {
    if (hook == "Update") DestroyImmediate(x);
  };
  b.action = [&](Probe&, const std::string& hook) {
    if (hook == "Update") loop.Quit();
  };
  Take();
  loop.RunFrame();
  // c and d must each appear once: neither skipped nor run twice, whatever the destruction and
  // Quit did to the list.
  EXPECT_THAT(Only(Take(), ".Update"),
              ElementsAre("x.Update", "a.Update", "b.Update", "c.Update", "d.Update"));
}

TEST_F(LoopTest, DestroyWaitsForTheEndOfTheFrame) {
  SceneObject& victim = SceneObject::Create("victim");
  SceneObject& child = SceneObject::Create("child", Ref(victim));
  Probe& v = AddProbe(victim);
  AddProbe(child);
  // These refs do not keep their targets alive; they turn false once the target is destroyed,
  // which the checks at the end rely on.
  const Ref<SceneObject> victimRef(victim), childRef(child);
  const Ref<Probe> probeRef(v);
  v.action = [](Probe& p, const std::string& hook) {
    if (hook == "Start") p.StartRoutine(Forever(p, "end", true));
    if (hook == "Update") {
      Destroy(p.sceneObject());
      Destroy(p.sceneObject());  // a second request changes nothing
      EXPECT_TRUE(Ref(p.sceneObject())) << "alive until the frame ends";
    }
  };
  Take();
  loop.RunFrame();
  // The victim and its child still get LateUpdate, and the end-of-frame routine its turn. Then the
  // whole subtree is disabled before the first OnDestroy, parents first in both rounds.
  EXPECT_THAT(Take(),
              ElementsAre("victim.Start", "child.Start", "victim.FixedUpdate", "child.FixedUpdate",
                          "victim.Update", "child.Update", "victim.LateUpdate", "child.LateUpdate",
                          "victim.end", "victim.OnDisable", "child.OnDisable", "victim.OnDestroy",
                          "child.OnDestroy"));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(loop.scene().rootCount(), 0u);
}

TEST_F(LoopTest, DestroyingAnEarlierSiblingDuringActivationSkipsNobody) {
  SceneObject& o = SceneObject::Create("o");
  o.SetActive(false);
  Probe& x = AddProbe(o, "x");
  Probe& y = AddProbe(o, "y");
  AddProbe(o, "z");
  const Ref<Probe> first(x);
  // Destroying x shifts the components behind it: z moves into y's old place while y is being
  // handled, so a walk that simply stepped to the next index would pass z by.
  y.action = [first](Probe&, const std::string& hook) {
    if (hook == "OnEnable" && first) DestroyImmediate(*first.Get());
  };
  SceneObject& a = SceneObject::Create("a", Ref(o));
  // The same among child objects: a removes itself during its own activation, and b, which moves
  // up, must still wake.
  AddProbe(a).action = [](Probe& self, const std::string& hook) {
    if (hook == "OnEnable") DestroyImmediate(self.sceneObject());
  };
  AddProbe(SceneObject::Create("b", Ref(o)));
  HookLog().clear();
  o.SetActive(true);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{
                           "x.Awake", "x.OnEnable", "y.Awake", "y.OnEnable", "x.OnDisable",
                           "x.OnDestroy", "z.Awake", "z.OnEnable", "a.Awake", "a.OnEnable",
                           "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
}

TEST_F(LoopTest, DestroyImmediateActsAtOnce) {
  SceneObject& parent = SceneObject::Create("parent");
  // The first child, so its Update runs before the victim's would.
  Probe& killer = AddProbe(SceneObject::Create("killer", Ref(parent)));
  SceneObject& victim = SceneObject::Create("victim", Ref(parent));
  AddProbe(victim);
  SceneObject& grandchild = SceneObject::Create("grandchild", Ref(victim));
  // The grandchild has no probe, so this ref is the only sign that the subtree went with the
  // victim.
  const Ref<SceneObject> victimRef(victim), grandchildRef(grandchild);
  killer.action = [&](Probe&, const std::string& hook) {
    if (hook == "Update" && victimRef) {
      // Unlike Destroy, this finishes before it returns: both refs are already empty on the next
      // lines and the hooks have been logged in the middle of the Update pass.
      DestroyImmediate(*victimRef);
      EXPECT_FALSE(victimRef);
      EXPECT_FALSE(grandchildRef);
    }
  };
  Take();
  loop.RunFrame();
  // The victim started this frame but gets no Update after its destruction.
  EXPECT_THAT(Take(), ElementsAre("killer.Start", "victim.Start", "killer.FixedUpdate",
                                  "victim.FixedUpdate", "killer.Update", "victim.OnDisable",
                                  "victim.OnDestroy", "killer.LateUpdate"));
  EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(LoopTest, DestroyingAComponentKeepsItsObject) {
  SceneObject& o = SceneObject::Create("o");
  Probe& first = AddProbe(o, "first");
  AddProbe(o, "second");
  const Ref<Probe> firstRef(first);
  loop.RunFrame();
  Take();
  // Called between frames, so the component lives through one more frame and goes at its end.
  Destroy(first);
  EXPECT_TRUE(firstRef);
  loop.RunFrame();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(o.componentCount(), 2u);  // the transform and the second probe
  EXPECT_EQ(o.GetComponent<Probe>()->tag, "second");
  EXPECT_THAT(Only(Take(), "OnDestroy"), ElementsAre("first.OnDestroy"));
  loop.RunFrame();
  EXPECT_THAT(Only(Take(), ".Update"), ElementsAre("second.Update"));
}

TEST_F(LoopTest, TransformCannotBeDestroyed) {
  // Has to exist before the call below in order to catch its warning.
  LogCapture log;
  SceneObject& o = SceneObject::Create("o");
  // Refused with a warning; the object keeps its transform as its one component.
  DestroyImmediate(o.transform());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "A transform cannot be destroyed; destroy its scene object instead"),
            1u);
  EXPECT_EQ(o.componentCount(), 1u);
}

TEST_F(LoopTest, NeverAwokenObjectGetsNoDestroyHooks) {
  SceneObject& parent = SceneObject::Create("parent");
  // Switched off before the probe is added, so the probe never wakes. OnDisable and OnDestroy are
  // owed only to a component that had its Awake.
  parent.SetActive(false);
  AddProbe(SceneObject::Create("child", Ref(parent)));
  DestroyImmediate(parent);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST(Scene, TearDownRunsLastHooksEvenWhenTheyCreateObjects) {
  HookLog().clear();
  {
    // An own loop in an inner scope instead of the fixture's, because the log has to be read after
    // the loop is gone.
    Loop loop;
    for (const char* name : {"a", "b", "c", "d"}) AddProbe(SceneObject::Create(name));
    // Creating a root from a last hook grows the root list while it is being torn down.
    loop.scene().root(0).GetComponent<Probe>()->action = [](Probe&, const std::string& hook) {
      // Runs when root "a" is torn down. The new object has to get its own OnDestroy, and b, c and
      // d must not lose theirs to the grown list.
      if (hook == "OnDestroy") AddProbe(SceneObject::Create("late"));
    };
    loop.RunFrame();
    // Drops everything up to here, so the counts below see the tear-down alone.
    HookLog().clear();
  }
  const auto log = HookLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "late.OnDestroy"), 1);
  for (const char* name : {"a", "b", "c", "d"})
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ".OnDestroy"), 1) << name;
}

TEST_F(LoopTest, ApplicationHooksReachStartedActiveComponents) {
  AddProbe(SceneObject::Create("on"));
  Probe& off = AddProbe(SceneObject::Create("off"));
  loop.RunFrame();
  // Started but no longer enabled, so it must get neither of the application hooks.
  off.SetEnabled(false);
  Take();
  loop.SendApplicationPause(true);
  loop.Quit();
  // A second Quit must not send the hook again.
  loop.Quit();
  EXPECT_THAT(Take(), ElementsAre("on.Pause(true)", "on.Quit"));
  EXPECT_TRUE(loop.quitting());
  const uint64_t frames = Time::frameCount();
  // Once the loop is quitting, RunFrames runs no frame, so the frame counter stands still.
  loop.RunFrames(5);
  EXPECT_EQ(Time::frameCount(), frames);
}

}  // namespace
}  // namespace Airturn::Test
