// Event lists (authored and code listeners) and callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the listeners did, in the order they ran. Methods and lambdas alike append here, so
// comparing the whole list checks order, arguments and missing calls at once. It outlives each
// test, so the fixture empties it.
std::vector<std::string> calls;

// A target for authored listeners, with one method for each shape of parameters the tests need;
// each leaves a line in calls.
class Settings : public Behaviour {
  AIRTURN_OBJECT(Settings, Behaviour)

 public:
  void ToggleAudio(bool on) { calls.push_back(on ? "audio on" : "audio off"); }
  // Records ten times the value as a whole number, which avoids the digits of a printed float: 0.5
  // becomes "volume 5" and 3 becomes "volume 30".
  void SetVolume(float v) { calls.push_back("volume " + std::to_string(static_cast<int>(v * 10))); }
  void Reset() { calls.push_back("reset"); }
  void Describe(int n, const std::string& s) { calls.push_back(std::to_string(n) + " " + s); }
  void Pick(Ref<SceneObject> o) {
    calls.push_back("pick " + (o ? o->name() : std::string("none")));
  }

  // An authored listener names its method by these strings, and the parameter types of the member
  // pointers decide which arguments fit it.
  static void DeclareMethods(MethodList& m) {
    m.Add("ToggleAudio", &Settings::ToggleAudio);
    m.Add("SetVolume", &Settings::SetVolume);
    m.Add("Reset", &Settings::Reset);
    m.Add("Describe", &Settings::Describe);
    m.Add("Pick", &Settings::Pick);
  }
};

class EventTest : public testing::Test {
 protected:
  EventTest() { calls.clear(); }

  // Builds an authored listener. Left at its default mode it passes on the event's own arguments;
  // in the other modes the test fills in the constant itself.
  static PersistentCall Call(const Object& target, std::string method,
                             ArgumentMode mode = ArgumentMode::Event) {
    PersistentCall c;
    c.target = Ref<Object>(target);
    c.method = std::move(method);
    c.argument = mode;
    return c;
  }
  /// What Resolve says of `call` on an event passing `args`; empty when it resolves.
  static std::string ResolveError(const PersistentCall& call, std::vector<ValueKind> args) {
    const Result<const Method*> found = call.Resolve(args);
    // Holds for every call checked through here: there is a method exactly when there is no error.
    EXPECT_EQ(found.value == nullptr, !found);
    return found.error;
  }

  // Members are initialised from top to bottom, so the loop exists before the object is created,
  // and the object before its component is added.
  Loop loop;
  SceneObject& object = SceneObject::Create("settings");
  Settings& settings = object.AddComponent<Settings>();
};

TEST_F(EventTest, AuthoredListenerReceivesTheEventsOwnArgument) {
  EventList<bool> onValueChanged;  // a toggle's
  onValueChanged.persistentCalls().push_back(Call(settings, "ToggleAudio"));
  EXPECT_EQ(ResolveError(onValueChanged.persistentCalls()[0], {ValueKind::Bool}), "");
  onValueChanged.Invoke(true);
  onValueChanged.Invoke(false);
  EXPECT_THAT(calls, ElementsAre("audio on", "audio off"));
}

// The event passes false throughout, yet "audio on" is expected, so the stored constant and not
// the event's value must have arrived.
TEST_F(EventTest, AuthoredListenerPassesItsConstantInstead) {
  EventList<bool> onValueChanged;
  auto& list = onValueChanged.persistentCalls();
  list.push_back(Call(settings, "ToggleAudio", ArgumentMode::Bool));
  list.back().boolValue = true;
  list.push_back(Call(settings, "SetVolume", ArgumentMode::Int));  // an integer widens to a real
  list.back().intValue = 3;
  list.push_back(Call(settings, "SetVolume", ArgumentMode::Float));
  list.back().floatValue = 0.5;
  list.push_back(Call(settings, "Reset", ArgumentMode::None));
  list.push_back(Call(settings, "Pick", ArgumentMode::Object));
  list.back().objectValue = Ref<Object>(object);
  // The event's bool does not count against these listeners, since only what a listener really
  // passes is matched with the method.
  for (const auto& c : list) EXPECT_EQ(ResolveError(c, {ValueKind::Bool}), "") << c.method;
  onValueChanged.Invoke(false);
  EXPECT_THAT(calls, ElementsAre("audio on", "volume 30", "volume 5", "reset", "pick settings"));
}

TEST_F(EventTest, MismatchedListenerFailsToResolveWithAMessage) {
  struct Case {
    PersistentCall call;
    std::vector<ValueKind> eventArgs;
    std::string error;
  };
  // Only the target is cleared; the method name stays, so the message can still say which listener
  // lost its target.
  PersistentCall dead = Call(settings, "ToggleAudio");
  dead.target.Reset();
  // Resolving wants the exact number and kinds of arguments. An int event does not turn into a
  // bool, and Reset in event mode is refused because the event's bool is not dropped silently; it
  // needs ArgumentMode::None.
  const Case cases[] = {
      {Call(settings, "ToggleAudio", ArgumentMode::Int),
       {ValueKind::Bool},
       "Settings.ToggleAudio takes 1 parameter(s) that do not match what this listener passes"},
      {Call(settings, "ToggleAudio"),
       {ValueKind::Int},
       "Settings.ToggleAudio takes 1 parameter(s) that do not match what this listener passes"},
      {Call(settings, "ToggleAudio"),
       {},
       "Settings.ToggleAudio takes 1 parameter(s) that do not match what this listener passes"},
      {Call(settings, "Reset"),
       {ValueKind::Bool},
       "Settings.Reset takes 0 parameter(s) that do not match what this listener passes"},
      {Call(settings, "SetVolume", ArgumentMode::String),
       {},
       "Settings.SetVolume takes 1 parameter(s) that do not match what this listener passes"},
      {Call(settings, "Missing"), {}, "Settings has no method \"Missing\""},
      {dead, {ValueKind::Bool}, "the target of method \"ToggleAudio\" is missing"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveError(c.call, c.eventArgs), c.error);

  // Invoked anyway, it reports and calls nothing.
  LogCapture log;
  // The list accepts a listener that does not fit; the mismatch shows when it is invoked, once in
  // the log for the one call.
  EventList<int> onCount;
  onCount.persistentCalls().push_back(Call(settings, "ToggleAudio"));
  onCount.Invoke(1);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Settings.ToggleAudio takes 1 parameter(s) that do not match what this "
                      "listener passes"),
            1u);
}

TEST_F(EventTest, TwoArgumentsReachATwoParameterMethod) {
  EventList<int, std::string> onNamed;
  onNamed.persistentCalls().push_back(Call(settings, "Describe"));
  onNamed.Invoke(7, "seven");
  EXPECT_THAT(calls, ElementsAre("7 seven"));
}

TEST_F(EventTest, EditedListenerReachesItsNewMethod) {
  EventList<bool> onValueChanged;
  onValueChanged.persistentCalls().push_back(Call(settings, "ToggleAudio"));
  PersistentCall& call = onValueChanged.persistentCalls()[0];
  // Resolving before the edit gives the listener a chance to remember ToggleAudio. The edit
  // through the same reference must then win over anything remembered.
  EXPECT_EQ(ResolveError(call, {ValueKind::Bool}), "");
  call.method = "Reset";
  call.argument = ArgumentMode::None;
  EXPECT_EQ(ResolveError(call, {ValueKind::Bool}), "");
  onValueChanged.Invoke(true);
  EXPECT_THAT(calls, ElementsAre("reset"));
}

TEST_F(EventTest, AuthoredListenersRunFirstThenCodeListenersInOrderAdded) {
  EventList<bool> e;
  // Added before the authored listener on purpose, so the expected order cannot come from the
  // order of adding alone.
  e.AddListener([](bool) { calls.push_back("code 1"); });
  e.persistentCalls().push_back(Call(settings, "ToggleAudio"));
  e.AddListener([](bool) { calls.push_back("code 2"); });
  e.Invoke(true);
  EXPECT_THAT(calls, ElementsAre("audio on", "code 1", "code 2"));
  e.RemoveAllListeners();  // code listeners only
  calls.clear();
  e.Invoke(false);
  EXPECT_THAT(calls, ElementsAre("audio off"));
  // The one left is the authored listener, which the count includes.
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST_F(EventTest, ListenersChangingTheListWhileInvokedTakeEffectNextTime) {
  EventList<> e;
  // Declared ahead of the lambdas, which capture them by reference and read them when invoked,
  // after AddListener has returned the ids.
  uint64_t self = 0, later = 0;
  self = e.AddListener([&] {
    calls.push_back("self-removing");
    e.RemoveListener(self);
  });
  e.AddListener([&] {
    calls.push_back("adder");
    // The first pass adds one "added", which runs in the second pass; that pass adds another,
    // which would run only in a third. The limit keeps the list from growing without end, and
    // removing an id that is already gone does no harm.
    if (e.listenerCount() < 5) e.AddListener([] { calls.push_back("added"); });
    e.RemoveListener(later);
  });
  later = e.AddListener([] { calls.push_back("later"); });
  e.Invoke();
  // "later" still runs although "adder" has just removed it: a pass keeps to the listeners it
  // started with.
  EXPECT_THAT(calls, ElementsAre("self-removing", "adder", "later"));
  calls.clear();
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("adder", "added"));
}

TEST_F(EventTest, ANestedInvocationSeesTheChangesOfTheOuterOne) {
  EventList<int> e;
  uint64_t second = 0;
  e.AddListener([&](int depth) {
    calls.push_back("first " + std::to_string(depth));
    // Only the outer call, at depth 0, changes the list and invokes again; without this test the
    // listener would call itself endlessly.
    if (depth == 0) {
      e.RemoveListener(second);  // gone for the nested call, still due in this one
      e.AddListener([](int d) { calls.push_back("added " + std::to_string(d)); });
      e.Invoke(1);
    }
  });
  second = e.AddListener([](int d) { calls.push_back("second " + std::to_string(d)); });
  e.Invoke(0);
  // The nested call runs "first 1" and "added 1" from the changed list. Back in the outer call
  // "second 0" is still due, while the new listener gets no "added 0".
  EXPECT_THAT(calls, ElementsAre("first 0", "first 1", "added 1", "second 0"));
  calls.clear();
  e.RemoveAllListeners();
  e.Invoke(0);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST_F(EventTest, ListClearedWhileInvokedEmptiesFromTheNextCall) {
  EventList<bool> e;
  e.persistentCalls().push_back(Call(settings, "ToggleAudio"));
  e.persistentCalls().push_back(Call(settings, "Reset", ArgumentMode::None));
  // Clears both kinds of listener in mid-call. The authored two have run by then, but "after" has
  // not and must still be called this once.
  e.AddListener([&](bool) {
    calls.push_back("clearer");
    e.RemoveAllListeners();
    e.persistentCalls().clear();
  });
  e.AddListener([](bool) { calls.push_back("after"); });
  e.Invoke(true);
  EXPECT_THAT(calls, ElementsAre("audio on", "reset", "clearer", "after"));
  calls.clear();
  e.Invoke(true);
  EXPECT_THAT(calls, IsEmpty());
}

// Clearing a list lets the running call finish, as the test above shows; destroying it ends the
// call at once, so the listeners left over are not run.
TEST_F(EventTest, AListDestroyedByItsOwnListenerStopsThere) {
  struct Holder {
    Callback<> onDie;
  };
  auto holder = std::make_unique<Holder>();
  holder->onDie.Subscribe(object, [&] {
    calls.push_back("destroyer");
    // Destroys the callback while it is calling this very subscriber, so the invocation must not
    // touch its own members once the subscriber returns.
    holder.reset();
  });
  holder->onDie.Subscribe(object, [] { calls.push_back("never"); });
  holder->onDie();
  EXPECT_THAT(calls, ElementsAre("destroyer"));

  auto event = std::make_unique<EventList<>>();
  event->AddListener([&] { event.reset(); });
  event->AddListener([] { calls.push_back("never"); });
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  // The list was not emptied after the first half, so the single "destroyer" also shows that the
  // second half's later listener did not run.
  EXPECT_THAT(calls, ElementsAre("destroyer"));
}

// Covers an owner gone before the call and one destroyed during it. Unlike a removed listener,
// which still runs in the current pass, one whose owner dies is skipped at once.
TEST_F(EventTest, ListenersOfDestroyedOwnersAreSkipped) {
  SceneObject& doomed = SceneObject::Create("doomed");
  SceneObject& killed = SceneObject::Create("killed");
  EventList<> e;
  // An authored listener has no separate owner; here its target is a component that goes with the
  // doomed object.
  e.persistentCalls().push_back(Call(doomed.AddComponent<Settings>(), "Reset"));
  e.AddListener([&] {
    calls.push_back("killer");
    DestroyImmediate(killed);  // its listener comes later in this same call
  });
  e.AddListener([] { calls.push_back("doomed"); }, &doomed);
  e.AddListener([] { calls.push_back("killed"); }, &killed);
  e.AddListener([] { calls.push_back("unowned"); });
  DestroyImmediate(doomed);
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("killer", "unowned"));
}

// The two listeners of one owner lie on either side of another's, so removal has to find them all
// and leave the one between in place.
TEST_F(EventTest, RemoveListenersDropsAnOwnersListenersOnly) {
  SceneObject& owner = SceneObject::Create("owner");
  EventList<int> e;
  e.AddListener([](int) { calls.push_back("a"); }, &owner);
  e.AddListener([](int) { calls.push_back("b"); }, &object);
  e.AddListener([](int) { calls.push_back("c"); }, &owner);
  e.RemoveListeners(owner);
  e.Invoke(0);
  EXPECT_THAT(calls, ElementsAre("b"));
}

TEST_F(EventTest, CallbackCallsSubscribersInOrderAndDropsTheGone) {
  SceneObject& first = SceneObject::Create("first");
  SceneObject& second = SceneObject::Create("second");
  SceneObject& third = SceneObject::Create("third");
  Callback<int> onLand;
  onLand.Subscribe(first, [](int n) { calls.push_back("first " + std::to_string(n)); });
  onLand.Subscribe(second, [&](int n) {
    calls.push_back("second " + std::to_string(n));
    // Unsubscribing from inside its own call must not make the pass skip or repeat the subscribers
    // after it.
    onLand.Unsubscribe(second);
  });
  onLand.Subscribe(first, [](int) { calls.push_back("first again"); });
  onLand.Subscribe(third, [](int) { calls.push_back("third"); });
  onLand(1);
  EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "first again", "third"));

  calls.clear();
  DestroyImmediate(third);
  // Four subscriptions less the one unsubscribed and the one whose owner was destroyed leave the
  // two of "first". The destroyed owner is already left out before the next call.
  EXPECT_EQ(onLand.Count(), 2u);
  onLand.Invoke(2);
  EXPECT_THAT(calls, ElementsAre("first 2", "first again"));

  calls.clear();
  // Takes an owner and drops both of its subscriptions together.
  onLand.Unsubscribe(first);
  onLand(3);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(onLand.Count(), 0u);
}

}  // namespace
}  // namespace Engine
