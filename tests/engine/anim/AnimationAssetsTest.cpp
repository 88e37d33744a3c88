// State machines, clips and controllers authored in asset files.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Instantiate.h"
#include "tests/engine/anim/AnimFixture.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {
namespace {

using namespace Engine;

// Writes JSON assets into a temporary folder and loads them through Assets, with a loop of 0.1 s
// frames to play the result. The types are registered before any load because the files name them
// as text, such as "AnimProbe".
class AnimAssetsTest : public ::testing::Test {
 protected:
  AnimAssetsTest() : loop(std::make_unique<ManualClock>(0.1)) {
    RegisterAnimTestTypes();
    EXPECT_TRUE(Assets::SetRoot(dir.path() / "assets"));
  }
  // Runs before the members are destroyed, so the assets are unloaded while the loop and the
  // folder still exist.
  ~AnimAssetsTest() override { Assets::UnloadAll(); }
  void Write(const std::string& path, const std::string& json) const {
    dir.Write("assets/" + path, json);
  }
  // A menu-like rig: a panel that fades in on "Show" and out on "Hide", ending in "Off".
  void WriteMenu(const std::string& showPath = ":AnimProbe.alpha") const {
    // The raw string is cut in two to splice in showPath, which lets a test break just this one
    // path. At 0.1 s a frame the fade lasts five frames.
    Write("anims/Show.json",
          R"({"type": "AnimationClip", "length": 0.5,
      "curves": [{"path": ")" +
              showPath +
              R"(", "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}}]})");
    // The event sits exactly at the clip's end and targets the child "Panel", not the object that
    // holds the controller.
    Write("anims/Hide.json", R"({"type": "AnimationClip", "length": 0.5,
      "curves": [{"path": ":AnimProbe.alpha", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}}],
      "events": [{"time": 0.5, "target": "Panel:AnimProbe", "method": "Note", "argument": "Int", "int": 9}]})");
    // "Hidden" has no clip. One condition leaves out its mode and the other spells out "If"; both
    // must react to a set trigger. Exit time 1 means the end of the "Hiding" clip.
    Write("anims/Menu.json", R"({"type": "AnimationStateMachine",
      "parameters": [{"name": "Show", "kind": "Trigger"}, {"name": "Hide", "kind": "Trigger"}],
      "states": [{"name": "Hidden"}, {"name": "Showing", "clip": "@anims/Show"}, {"name": "Hiding", "clip": "@anims/Hide"}],
      "transitions": [{"from": "*", "to": "Showing", "conditions": [{"parameter": "Show"}]},
                      {"from": "*", "to": "Hiding", "conditions": [{"parameter": "Hide", "mode": "If"}]},
                      {"from": "Hiding", "to": "Hidden", "hasExitTime": true, "exitTime": 1}],
      "entryState": "Hidden"})");
    // The "Panel" child has to carry an AnimProbe, since the Hide event is resolved against it.
    Write("templates/Menu.json", R"({"name": "Menu", "components": [{"type": "AnimProbe"},
      {"type": "AnimationController", "stateMachine": "@anims/Menu", "unscaledTime": true}],
      "children": [{"name": "Panel", "components": [{"type": "AnimProbe"}]}]})");
  }

  // Members are destroyed in reverse order: the loop goes first and the folder last.
  TempDir dir;
  LogCapture log;
  Loop loop;
};

TEST_F(AnimAssetsTest, AnAuthoredMenuShowsAndHides) {
  WriteMenu();
  const auto menu = Assets::LoadTemplate("templates/Menu");
  ASSERT_TRUE(menu) << menu.error;
  SceneObject& a = Instantiate(*menu.value);
  SceneObject& b = Instantiate(*menu.value);  // clones run apart
  auto& anim = *a.GetComponent<AnimationController>();
  EXPECT_TRUE(anim.unscaledTime);
  ASSERT_EQ(anim.parameterCount(), 2u);
  EXPECT_EQ(anim.parameter(1).name, "Hide");
  EXPECT_EQ(anim.currentState(), "Hidden");

  anim.SetTrigger("Show");
  loop.RunFrames(6);  // the first frame enters "Showing" at its time 0
  EXPECT_NEAR(a.GetComponent<AnimProbe>()->alpha, 1, 1e-5);
  EXPECT_EQ(b.GetComponent<AnimProbe>()->alpha, 0);
  // The first of the six frames enters "Hiding" at time 0 and the other five reach 0.5. That last
  // frame must both fire the event at the clip's end and take the exit to "Hidden".
  anim.SetTrigger("Hide");
  loop.RunFrames(6);
  EXPECT_EQ(anim.currentState(), "Hidden");
  // Comparing the whole list also proves that the event fired just once.
  EXPECT_EQ(a.child(0).GetComponent<AnimProbe>()->notes, std::vector<int64_t>{9});
}

// The path is checked while the template loads, before anything is instantiated. The message leads
// from the template file to the second component (index 1), then to the clip and its first curve.
// "Panel" exists, so the missing step is reported as a child of "Panel".
TEST_F(AnimAssetsTest, APathThatDoesNotResolveFailsTheTemplateWithFileAndMember) {
  WriteMenu("Panel/Glow:AnimProbe.alpha");
  const auto menu = Assets::LoadTemplate("templates/Menu");
  ASSERT_FALSE(menu);
  EXPECT_EQ(menu.error,
            "assets/templates/Menu.json: /components/1/stateMachine: clip \"Show\" /curves/0/path: "
            "\"Panel\" has no child \"Glow\"");
}

struct Fault {
  const char* what;
  std::string file;  // written to anims/Bad.json
  // Everything after the file name and ": ", compared in full.
  std::string message;
};

TEST_F(AnimAssetsTest, FaultsOfMachinesAndClipsNameTheirMember) {
  // Both prefixes are left open for each case to finish. "T" states no kind, and the cases count
  // on it not being a float.
  const std::string machine =
      R"({"type": "AnimationStateMachine", "parameters": [{"name": "T"}, {"name": "F", "kind": "Float"}], )";
  const std::string clip = R"({"type": "AnimationClip", )";
  // Each file holds one fault, so the message can only be about that. Clip cases without a
  // "length" rely on the default being valid; otherwise the length would be reported instead of
  // the path.
  const Fault faults[] = {
      {"no states", machine + R"("states": []})",
       "/states: a state machine needs at least one state"},
      {"unknown target state",
       machine +
           R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "T"}]}]})",
       "/transitions/0/to: no state is named \"B\""},
      {"unknown source state",
       machine +
           R"("states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "T"}]}]})",
       "/transitions/0/from: no state is named \"Any\" (\"*\": any state)"},
      {"unknown parameter",
       machine +
           R"("states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "X"}]}]})",
       "/transitions/0/conditions/0/parameter: no parameter is named \"X\""},
      {"a trigger compared",
       machine +
           R"("states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "T", "mode": "Greater"}]}]})",
       "/transitions/0/conditions/0/mode: cannot test the parameter \"T\" this way"},
      {"neither condition nor exit time",
       machine + R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "/transitions/0: a transition without conditions needs an exit time (it would fire at "
       "once)"},
      {"speed from a trigger", machine + R"("states": [{"name": "A", "speedParameter": "T"}]})",
       "/states/0/speedParameter: no float parameter is named \"T\""},
      {"negative speed", machine + R"("states": [{"name": "A", "speed": -1}]})",
       "/states/0/speed: must be a number, 0 or more"},
      {"state twice", machine + R"("states": [{"name": "A"}, {"name": "A"}]})",
       "/states/1/name: state \"A\" is declared twice"},
      {"missing entry", machine + R"("states": [{"name": "A"}], "entryState": "B"})",
       "/entryState: no state is named \"B\""},
      {"parameter twice",
       R"({"type": "AnimationStateMachine", "parameters": [{"name": "T"}, {"name": "T"}], "states": [{"name": "A"}]})",
       "/parameters/1/name: parameter \"T\" is declared twice"},
      {"clip of no length", clip + R"("length": 0})",
       "/length: must be a positive number of seconds"},
      {"path without a type", clip + R"("curves": [{"path": "Arm.alpha"}]})",
       "/curves/0/path: \"Arm.alpha\" has no ':' before the component type"},
      {"path without a property", clip + R"("curves": [{"path": "Arm:AnimProbe"}]})",
       "/curves/0/path: \"Arm:AnimProbe\" names no property (\":Type.field\")"},
      {"event after the end",
       clip + R"("length": 1, "events": [{"time": 1.5, "target": ":AnimProbe", "method": "Hit"}]})",
       "/events/0/time: must lie within the clip, 0 to length"},
      {"event passing the event's argument",
       clip + R"("events": [{"target": ":AnimProbe", "method": "Hit", "argument": "Event"}]})",
       "/events/0/argument: a clip event passes no argument of its own: None, Bool, Int, Float or "
       "String"},
  };
  for (const Fault& f : faults) {
    // Every case reuses the name anims/Bad, so what was loaded before is dropped first and the new
    // text gets read.
    Assets::UnloadAll();
    Write("anims/Bad.json", f.file);
    // Loading by the common base type lets one call serve both machines and clips.
    const auto loaded = Assets::Load<DataAsset>("anims/Bad");
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label tells
    // which one failed.
    EXPECT_FALSE(loaded) << f.what;
    EXPECT_EQ(loaded.error, "assets/anims/Bad.json: " + f.message) << f.what;
  }
}

TEST_F(AnimAssetsTest, AnEventsMethodMustExistOnItsTarget) {
  WriteMenu();
  // Replaces the Hide clip that WriteMenu has just written, so it must come after that call and
  // before the load. AnimProbe declares Hit, Note and Off, and a method outside that list fails
  // the template instead of waiting for the event to fire.
  Write("anims/Hide.json", R"({"type": "AnimationClip", "length": 0.5,
    "events": [{"time": 0.5, "target": ":AnimProbe", "method": "DisableNow"}]})");
  const auto menu = Assets::LoadTemplate("templates/Menu");
  ASSERT_FALSE(menu);
  EXPECT_EQ(
      menu.error,
      "assets/templates/Menu.json: /components/1/stateMachine: clip \"Hide\" /events/0/target: "
      "AnimProbe has no method \"DisableNow\"");
}

}  // namespace
}  // namespace Airturn::Test
