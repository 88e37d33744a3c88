/*
 * Checks what a failed asset load reports and what it leaves behind. Most faults are rows of one
 * table: the main test writes a row's files under a fresh asset root, runs the load the row asks
 * for, and compares the whole error text, the log, the live object count and the scene. The tests
 * after it cover what needs generated input or several loads: the cap on reported faults, the
 * cutting of quoted input, symbolic links, the size and depth limits, and the undoing of a load
 * that fails midway. A root has to be set before a load, and object counts are taken just before
 * the load they judge.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Loop.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace Airturn::Test {
namespace {

using Engine::Assets;
using Engine::LogLevel;
using Engine::Object;

// Chooses the load function that LoadError calls for a row; data assets are requested as a Gadget.
enum class Entry { Data, Template, Scene };

// One broken input and the exact error it must give. The members are filled by position in the
// table, so their order here must match the rows.
struct Fault {
  const char* what;
  // Pairs of a path below the asset root, with its extension, and the file's text. Empty for
  // faults that need no file.
  std::vector<std::pair<std::string, std::string>> files;
  Entry entry;
  // What is passed to the load: a path below the root without ".json", or for data assets also the
  // name given inside a file, such as "Dee".
  const char* path;
  // The complete error, compared for equality. A fault inside a referenced asset takes two lines:
  // first the asset's own fault, then the reference that could not be filled.
  std::string message;
};

// A template "templates/T" whose root (id "root") has one Probe with these members.
std::pair<std::string, std::string> Host(const std::string& probeMembers) {
  // The members are pasted in after a comma, so they must not be empty, or the JSON would end in a
  // stray comma and fail as a parse error instead of the fault meant. Files added beside this one
  // in a row serve as targets for its "@path" references.
  return {
      "templates/T.json",
      R"({"name": "Root", "id": "root", "components": [{"type": "Probe", )" + probeMembers + "}]}"};
}

// Makes "defs/D", a Gadget with the given members: "count": 1 becomes {"type": "Gadget", "count":
// 1}. As with Host, an empty argument would leave a stray comma.
std::pair<std::string, std::string> Def(const std::string& members) {
  return {"defs/D.json", R"({"type": "Gadget", )" + members + "}"};
}

// Built on the first call and kept, so the test can ask for it again on each pass of its loop
// without building the rows anew. A row's position also names the directory its files go to.
const std::vector<Fault>& Faults() {
  // A message about file content is the file, then the slash-separated way to the faulty member,
  // then the fault. List positions count from zero: in the Player row two empty children come
  // first, so the third child's first component is /children/2/components/0. Messages about a
  // path, or about a name that finds no single asset, have no such way. Where a number is tested
  // for range, the value lies just past what the type holds: 2147483648 is one more than the
  // largest 32-bit signed integer, and 1e39 is above the largest float, about 3.4e38.
  static const std::vector<Fault> faults = {
      // Files.
      {"missing file",
       {},
       Entry::Template,
       "templates/Nope",
       "assets/templates/Nope.json: no such file"},
      {"path leaving the root",
       {},
       Entry::Template,
       "../outside",
       "invalid asset path \"../outside\""},
      {"invalid JSON",
       {{"templates/T.json", R"({"name": })"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: invalid JSON: parse error at line 1, column 10: syntax error "
       "while "
       "parsing value - unexpected '}'; expected '[', '{', or a literal"},
      {"zero quaternion",
       {{"templates/T.json", R"({"transform": {"rotation": [0, 0, 0, 0]}})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /transform/rotation: a quaternion [x, y, z, w] of zero length is "
       "no "
       "rotation"},
      {"member given twice",
       {{"templates/T.json", R"({"children": [{"name": "a", "name": "b"}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /children/0/name: member given twice"},
      // Types.
      {"unknown type",
       {{"defs/D.json", R"({"type": "Widget"})"}},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /type: unknown type \"Widget\""},
      {"component as a data asset",
       {{"defs/D.json", R"({"type": "Probe"})"}},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /type: Probe is not a data asset"},
      {"unknown component type",
       {{"templates/T.json", R"({"components": [{"type": "Nope"}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/type: unknown type \"Nope\""},
      {"component without a type",
       {{"templates/T.json", R"({"components": [{"maxPedalSpeed": 1}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/type: expected the name of a type"},
      {"data asset as a component",
       {{"templates/T.json", R"({"components": [{"type": "Gadget"}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/type: Gadget is not a component"},
      {"abstract component",
       {{"templates/T.json", R"({"components": [{"type": "Component"}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/type: Component cannot be created (it is abstract)"},
      {"transform as a component",
       {{"templates/T.json", R"({"components": [{"type": "Transform"}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/type: the transform is the scene object's "
       "\"transform\", not "
       "a "
       "component"},
      {"data asset loaded as a template",
       {Def(R"("count": 1)")},
       Entry::Template,
       "defs/D",
       "assets/defs/D.json: is a Gadget, not a Template"},
      {"data asset of another type",
       {{"defs/D.json", R"({"type": "Gizmo", "name": "Dee"})"}},
       Entry::Data,
       "Dee",
       "assets/defs/D.json: is a Gizmo, not a Gadget"},
      {"no asset of that name",
       {Def(R"("name": "Dee")")},
       Entry::Data,
       "Nope",
       "no data asset is named \"Nope\" in assets"},
      {"name used twice",
       {Def(R"("name": "Dee")"), {"more/E.json", R"({"type": "Gizmo", "name": "Dee"})"}},
       Entry::Data,
       "Dee",
       "several data assets are named \"Dee\": assets/defs/D.json assets/more/E.json"},
      // Fields.
      {"unknown field",
       {Def(R"("sped": 1)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /sped: no such field in Gadget"},
      {"unknown member of a scene object",
       {{"templates/T.json", R"({"colour": 1})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /colour: no such field in SceneObject"},
      {"unknown member of a transform",
       {{"templates/T.json", R"({"transform": {"pos": [0, 0, 0]}})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /transform/pos: no such field in Transform"},
      {"a number that is not",
       {{"templates/Player.json", R"({"children": [{}, {}, {"components": [
           {"type": "Probe", "maxPedalSpeed": "fast"}]}]})"}},
       Entry::Template,
       "templates/Player",
       "assets/templates/Player.json: /children/2/components/0/maxPedalSpeed: expected a number"},
      {"bool",
       {Def(R"("flag": 1)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /flag: expected true or false"},
      {"integer with a fraction",
       {Def(R"("count": 1.5)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /count: expected an integer"},
      {"integer out of range",
       {Def(R"("count": 2147483648)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /count: integer out of range"},
      {"float out of range",
       {Def(R"("speed": 1e39)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /speed: number out of range"},
      {"string",
       {Def(R"("label": 3)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /label: expected a string"},
      {"vector of the wrong size",
       {Def(R"("offset": [1, 2])")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /offset: expected [x, y, z]"},
      {"rotation",
       {{"templates/T.json", R"({"transform": {"rotation": [1, 2]}})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /transform/rotation: expected Euler angles [x, y, z] in degrees "
       "or a "
       "quaternion [x, y, z, w]"},
      {"colour",
       {Def(R"("tint": [1, "red", 0])")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /tint: expected a colour [r, g, b] or [r, g, b, a]"},
      {"enumeration value",
       {Def(R"("mode": "Huge")")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /mode: unknown value \"Huge\" of GadgetMode (one of Idle, Spin, BIG)"},
      {"record member",
       {Def(R"("band": {"lo": 1})")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /band/lo: no such field in Band"},
      {"list element",
       {Def(R"("bands": [{}, {"low": "x"}])")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /bands/1/low: expected a number"},
      {"list",
       {Def(R"("counts": 3)")},
       Entry::Data,
       "defs/D",
       "assets/defs/D.json: /counts: expected an array"},
      // Ids and references.
      {"id defined twice",
       {{"templates/T.json", R"({"id": "a", "children": [{"id": "a"}]})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /children/0/id: id \"a\" is already used by the root object"},
      {"unknown id",
       {Host(R"("target": "#nope")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/target: no object has the id \"nope\" in this file"},
      {"reference of the wrong type",
       {Host(R"("peer": "#root")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/peer: \"#root\" is a SceneObject, not a Probe"},
      {"unknown component type in a reference",
       {Host(R"("peer": "#root:Nope")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/peer: unknown component type \"Nope\" in "
       "\"#root:Nope\""},
      {"object without that component",
       {Host(R"("any": "#root:Marker")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/any: \"#root\" has no Marker"},
      {"not a reference",
       {Host(R"("target": "root")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/target: expected a reference (\"#id\", "
       "\"#id:Type\", "
       "\"@path\" "
       "or \"@path:Type\"), not \"root\""},
      {"missing asset",
       {Host(R"("gadget": "@defs/Nope")")},
       Entry::Template,
       "templates/T",
       "assets/defs/Nope.json: no such file\n"
       "assets/templates/T.json: /components/0/gadget: assets/defs/Nope.json did not load"},
      {"asset path leaving the root",
       {Host(R"("gadget": "@../secret")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/gadget: invalid asset path \"../secret\""},
      {"asset referring to its own file",
       {Host(R"("gadget": "@templates/T")")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/gadget: reference cycle: assets/templates/T.json -> "
       "assets/templates/T.json"},
      {"template where a data asset is due",
       {Host(R"("gadget": "@templates/Coin")"), {"templates/Coin.json", R"({"name": "Coin"})"}},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/gadget: \"@templates/Coin\" is a Template, not a "
       "Gadget"},
      {"reference cycle",
       {{"defs/A.json", R"({"type": "Gadget", "next": "@defs/B"})"},
        {"defs/B.json", R"({"type": "Gadget", "next": "@defs/A"})"}},
       Entry::Data,
       "defs/A",
       "assets/defs/B.json: /next: reference cycle: assets/defs/A.json -> assets/defs/B.json -> "
       "assets/defs/A.json\n"
       "assets/defs/A.json: /next: assets/defs/B.json did not load"},
      {"scene referenced as an asset",
       {Host(R"("prefab": "@scenes/S")"), {"scenes/S.json", R"({"objects": []})"}},
       Entry::Template,
       "templates/T",
       "assets/scenes/S.json: is a scene, not a data asset or a template\n"
       "assets/templates/T.json: /components/0/prefab: assets/scenes/S.json did not load"},
      // Event listeners.
      {"listener method unknown",
       {Host(R"("onToggle": [{"target": "#root:Probe", "method": "Jump"}])")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/onToggle/0: Probe has no method \"Jump\""},
      {"listener method of other parameters",
       {Host(R"("onToggle": [{"target": "#root:Probe", "method": "SetSpeed"}])")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/onToggle/0: Probe.SetSpeed takes 1 parameter(s) "
       "that do not "
       "match "
       "what this listener passes"},
      {"listener without a target",
       {Host(R"("onToggle": [{"method": "Toggle"}])")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/onToggle/0: the target of method \"Toggle\" is "
       "missing"},
      {"listener member",
       {Host(R"("onToggle": [{"target": "#root:Probe", "method": "Toggle", "arg": 1}])")},
       Entry::Template,
       "templates/T",
       "assets/templates/T.json: /components/0/onToggle/0/arg: no such field in PersistentCall"},
      // Scene files.
      {"scene without objects",
       {{"scenes/S.json", R"({"things": []})"}},
       Entry::Scene,
       "scenes/S",
       "assets/scenes/S.json: /objects: expected {\"objects\": [scene objects]}"},
      {"scene member",
       {{"scenes/S.json", R"({"objects": [], "extra": 1})"}},
       Entry::Scene,
       "scenes/S",
       "assets/scenes/S.json: /extra: no such field in a scene file"},
      {"scene object that is not an object",
       {{"scenes/S.json", R"({"objects": [{}, 3]})"}},
       Entry::Scene,
       "scenes/S",
       "assets/scenes/S.json: /objects/1: expected a scene object"},
  };
  return faults;
}

// Runs the load and keeps only the error text; the result itself is dropped on return, so the
// caller's object count is not held up by a handle from here.
std::string LoadError(Entry entry, const char* path) {
  switch (entry) {
    // The requested type matters to the rows: a valid Gizmo file fails here with "is a Gizmo, not
    // a Gadget".
    case Entry::Data: return Assets::Load<Gadget>(path).error;
    case Entry::Template: return Assets::LoadTemplate(path).error;
    case Entry::Scene: return Assets::LoadScene(path).error;
  }
  // Reached only by a value outside the enumeration; it gives the function a return on every path.
  return {};
}

class AssetFaults : public AssetsFixture {};

// Runs the whole table in one test. The checks on results are EXPECTs, so one wrong row does not
// stop the rows after it; only a root that cannot be set ends the test.
TEST_F(AssetFaults, EachFaultFailsTheLoadWithFileAndMember) {
  // One loop serves all rows, so an object that a failed load left in its scene would also show up
  // in the root count of the rows that follow.
  Engine::Loop loop;
  for (std::size_t i = 0; i < Faults().size(); ++i) {
    const Fault& f = Faults()[i];
    // Adds the row's description to a failure, since the line number is the same for every row.
    SCOPED_TRACE(f.what);
    // Each row gets its own numbered directory, so files of one row cannot be found by the next;
    // the search by name would otherwise meet "Dee" from several rows. The last folder must still
    // be called "assets", because the expected messages start with that name.
    const std::string root = std::to_string(i) + "/assets/";
    // Writes through the directory itself, as the fixture's Write would put the files below the
    // unnumbered "assets".
    for (const auto& [path, text] : f.files) dir.Write(root + path, text);
    ASSERT_TRUE(Assets::SetRoot(dir.path() / root));
    // Drops entries from earlier rows, so that the count below concerns this load alone.
    log.Clear();
    // Taken after the root is set and right before the load, so that the difference is the load's
    // own doing.
    const std::size_t live = Object::LiveCount();

    EXPECT_EQ(LoadError(f.entry, f.path), f.message);
    EXPECT_EQ(log.Count(LogLevel::Error, f.message), 1u) << "the fault is logged once";
    EXPECT_EQ(Object::LiveCount(), live) << "nothing is half-loaded";
    EXPECT_EQ(loop.scene().rootCount(), 0u);
  }
}

// The file has thirteen faults: the text in "count" and twelve unknown members. Ten are listed and
// the other three are only counted.
TEST_F(AssetFaults, SeveralFaultsAreReportedInFileOrderUpToTen) {
  std::string members;
  // Each piece starts with its own comma, so the text can follow the "count" member directly.
  for (int i = 0; i < 12; ++i) members += ", \"bad" + std::to_string(i) + "\": 0";
  Write("defs/D.json", R"({"type": "Gadget", "count": "x")" + members + "}");
  const auto r = Assets::Load<Gadget>("defs/D");
  std::string expected = "assets/defs/D.json: /count: expected an integer";
  // Nine lines, bad0 to bad8, make ten with the "count" line; bad9 to bad11 are the "(3 more)".
  for (int i = 0; i < 9; ++i)
    expected += "\nassets/defs/D.json: /bad" + std::to_string(i) + ": no such field in Gadget";
  EXPECT_EQ(r.error, expected + "\n(3 more)");
}

// Input quoted in a message is cut, so that a hostile file cannot flood the log.
TEST_F(AssetFaults, QuotedInputIsCutInMessages) {
  // Three million bytes stay below the 4 MiB limit on files, so the loader reads the content and
  // meets the fault in it rather than refusing the file for its size.
  const std::string huge(3'000'000, 'x');
  const struct {
    const char* what;
    std::string text;
    // Quoted text keeps its first 80 characters, then gives the full length in bytes. The parse
    // error is checked only for its opening words.
    std::string shown;  // what the message keeps
  } cases[] = {
      {"member name", R"({"type": "Gadget", ")" + huge + R"(": 0})",
       "/" + std::string(80, 'x') + "... (3000000 bytes): no such field"},
      {"type name", R"({"type": ")" + huge + R"("})",
       "unknown type \"" + std::string(80, 'x') + "... (3000000 bytes)\""},
      {"parse error", R"({"type": "Gadget", "count": ")" + huge, "invalid JSON"},
  };
  for (const auto& c : cases) {
    // The same file is overwritten each time. That works because a failed load is not remembered,
    // so the next one reads the new text.
    Write("defs/D.json", c.text);
    const std::string error = Assets::Load<Gadget>("defs/D").error;
    // The bound covers the whole message, including any part that quotes the input a second time.
    EXPECT_LT(error.size(), 2000u) << c.what;
    // Only the start of the error is printed on failure, so that a message that was not cut does
    // not fill the test output.
    EXPECT_NE(error.find(c.shown), std::string::npos) << c.what << ": " << error.substr(0, 300);
  }
}

// Links inside the root are followed where they stay inside it; a file or a folder whose real
// place is elsewhere is refused, whatever the path says.
TEST_F(AssetFaults, LinksOutOfTheRootAreRefused) {
  // A second temporary directory, not below the asset root, holds the real files that the links
  // lead to.
  TempDir outside;
  outside.Write("Elsewhere.json", R"({"name": "Elsewhere"})");
  Write("templates/Real.json", R"({"name": "Real"})");
  const auto root = dir.path() / "assets";
  // Covers three kinds of link: a file link that stays inside the root, a file link that leaves
  // it, and a folder link that leaves it. The third matters because the last part of
  // "linked/Elsewhere.json" is an ordinary file; only resolving the whole path shows where it
  // lies.
  std::filesystem::create_symlink(root / "templates/Real.json", root / "templates/Alias.json");
  std::filesystem::create_symlink(outside.path() / "Elsewhere.json", root / "templates/Out.json");
  std::filesystem::create_symlink(outside.path(), root / "linked");

  const auto alias = Assets::LoadTemplate("templates/Alias");
  EXPECT_TRUE(alias) << alias.error;
  // The message names the path of the link as asked for, not the place it leads to.
  EXPECT_EQ(
      Assets::LoadTemplate("templates/Out").error,
      "assets/templates/Out.json: leads outside the asset root assets (through a symbolic link)");
  EXPECT_EQ(Assets::LoadTemplate("linked/Elsewhere").error,
            "assets/linked/Elsewhere.json: leads outside the asset root assets (through a symbolic "
            "link)");
  // A reference inside an asset must meet the same check as a direct load. The test searches for
  // part of the text, since a failed reference adds a line of its own to the error.
  Write("defs/D.json", R"({"type": "Gadget", "prefab": "@templates/Out"})");
  EXPECT_NE(Assets::Load<Gadget>("defs/D").error.find("leads outside the asset root"),
            std::string::npos);
}

TEST_F(AssetFaults, FilesOverFourMebibytesAreRefused) {
  // These 17 bytes are a complete asset. Spaces after the closing brace are valid JSON, so padding
  // changes the size and nothing else.
  const std::string head = R"({"type": "Gizmo"})";
  const std::size_t limit = 4 * 1024 * 1024;
  // 4194304 - 17 = 4194287 spaces bring the file to the limit exactly, which is still accepted;
  // the next file is one byte longer.
  Write("defs/AtLimit.json", head + std::string(limit - head.size(), ' '));
  Write("defs/OverLimit.json", head + std::string(limit - head.size() + 1, ' '));
  const auto at = Assets::Load<Gizmo>("defs/AtLimit");
  EXPECT_TRUE(at) << at.error;
  EXPECT_EQ(Assets::Load<Gizmo>("defs/OverLimit").error,
            "assets/defs/OverLimit.json: larger than 4 MiB");
}

TEST_F(AssetFaults, FilesNestedDeeperThanSixtyFourAreRefused) {
  // Opens and closes the given number of arrays: nested(2) is "[[]]".
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  Write("templates/AtLimit.json", nested(64));
  Write("templates/OverLimit.json", nested(65));
  // Sixty-four levels pass the depth check, and the load then fails because the top value is an
  // array. The different message shows which check stopped it.
  EXPECT_EQ(Assets::LoadTemplate("templates/AtLimit").error,
            "assets/templates/AtLimit.json: expected a scene object");
  EXPECT_EQ(Assets::LoadTemplate("templates/OverLimit").error,
            "assets/templates/OverLimit.json: nested deeper than 64 levels");
}

// The scene needs two assets, Coin, which is loaded beforehand, and G, which only the scene brings
// in. After the failure Coin must remain and G must be gone.
TEST_F(AssetFaults, AFailedLoadUnloadsWhatItBroughtInButNotWhatWasThere) {
  Write("templates/Coin.json", R"({"name": "Coin", "components": [{"type": "Probe"}]})");
  Write("defs/G.json", R"({"type": "Gadget", "prefab": "@templates/Coin"})");
  // The first object is valid and refers to both assets; the fault sits in the second one, so
  // there is something to undo by the time the load fails.
  Write("scenes/Bad.json", R"({"objects": [
    {"components": [{"type": "Probe", "gadget": "@defs/G", "prefab": "@templates/Coin"}]},
    {"children": [{"components": [{"type": "Probe", "maxPedalSpeed": "x"}]}]}
  ]})");
  Engine::Loop loop;
  const auto coin = Assets::LoadTemplate("templates/Coin");
  ASSERT_TRUE(coin) << coin.error;
  // Includes the objects of the loaded Coin. An equal count afterwards therefore means both that G
  // was removed and that Coin was not.
  const std::size_t live = Object::LiveCount();

  const auto scene = Assets::LoadScene("scenes/Bad");
  EXPECT_EQ(scene.error,
            "assets/scenes/Bad.json: /objects/1/children/0/components/0/maxPedalSpeed: expected a "
            "number");
  EXPECT_TRUE(scene.value.empty());
  EXPECT_EQ(loop.scene().rootCount(), 0u);
  EXPECT_EQ(Object::LiveCount(), live) << "the data asset loaded for the scene is gone again";
  EXPECT_TRUE(coin) << "an asset loaded before stays";

  // Loads G afresh after it was thrown away. Its reference must lead to the Coin already in
  // memory, not to a second copy.
  const auto g = Assets::Load<Gadget>("defs/G");
  ASSERT_TRUE(g) << "a failure is not remembered past its load: " << g.error;
  EXPECT_EQ(g->prefab, coin.value);
}

}  // namespace
}  // namespace Airturn::Test
