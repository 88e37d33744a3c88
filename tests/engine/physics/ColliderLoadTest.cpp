/*
 * Checks what the asset loader refuses in physics components, by writing small JSON files to a
 * temporary directory and loading them by name. A table of cases drives each test: a case pairs
 * JSON text with the fault expected, and an empty fault means that the file must load. The
 * expected fault starts with the path of the offending member, so a refusal has to point at the
 * right place as well as happen. Both tests move the static asset root to their own directory and
 * set it to "assets" at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestSupport.h"

namespace Engine {
namespace {

// Values a setter would have to change, and meshes that would build no shape, are refused when
// the asset loads, with the member; a sound one next to each shows the check is not too eager.
TEST(ColliderLoad, ValuesTheShapeCannotUseAreRefusedWithTheirMember) {
  RegisterPhysicsTypes();
  Airturn::Test::TempDir dir;
  ASSERT_TRUE(Assets::SetRoot(dir.path()));
  LogCapture log;
  // Three vertices off one line, numbered 0 to 2. The index cases below depend on that: 3 is the
  // first number past the end, and [0, 1, 2] is a triangle with area.
  const std::string kTriangle = R"("vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]])";
  // A component here is the inside of a JSON object without its braces, which the loop adds. A
  // fault begins at the member, because the loop puts the file name and the component's path
  // before it.
  const struct {
    std::string component;
    std::string fault;  // empty: it loads
  } cases[] = {
      {R"("type": "BoxCollider", "layer": 31)", ""},
      {R"("type": "BoxCollider", "layer": 99)",
       "/layer: must be a physics layer from 0 to 31, not 99"},
      {R"("type": "SphereCollider", "layer": -1)",
       "/layer: must be a physics layer from 0 to 31, not -1"},
      {R"("type": "BoxCollider", "size": [0, 1, 2])", ""},
      {R"("type": "BoxCollider", "size": [1, -1, 1])", "/size: must not be negative"},
      {R"("type": "SphereCollider", "radius": -0.5)", "/radius: must not be negative"},
      {R"("type": "CapsuleCollider", "radius": -1)", "/radius: must not be negative"},
      {R"("type": "CapsuleCollider", "height": -2)", "/height: must not be negative"},
      {R"("type": "RigidBody", "mass": 0.5, "drag": 0)", ""},
      {R"("type": "RigidBody", "mass": -1)", "/mass: must be at least"},
      {R"("type": "RigidBody", "mass": 0)", "/mass: must be at least"},
      {R"("type": "RigidBody", "drag": -1)", "/drag: must not be negative"},
      {R"("type": "RigidBody", "angularDrag": -0.1)", "/angularDrag: must not be negative"},
      {R"("type": "MeshCollider", )" + kTriangle + R"(, "indices": [0, 1, 2])", ""},
      {R"("type": "MeshCollider")", "/vertices: a mesh collider needs vertices"},
      {R"("type": "MeshCollider", "convex": true)", "/vertices: a mesh collider needs vertices"},
      {R"("type": "MeshCollider", )" + kTriangle + R"(, "indices": [0, 1, 3])",
       "/indices: element 2 is 3, not a vertex number from 0 to 2"},
      {R"("type": "MeshCollider", )" + kTriangle + R"(, "indices": [0, -1, 2])",
       "/indices: element 1 is -1, not a vertex number from 0 to 2"},
      {R"("type": "MeshCollider", )" + kTriangle + R"(, "indices": [0, 1, 2, 0])",
       "/indices: holds 4 vertex numbers: a triangle mesh needs three per triangle"},
      {R"("type": "MeshCollider", )" + kTriangle,
       "/indices: holds 0 vertex numbers: a triangle mesh needs three per triangle"},
      {R"("type": "MeshCollider", )" + kTriangle + R"(, "indices": [0, 1, 2, 0, 0, 1])",
       "/indices: triangle 1 (elements 3 to 5) has no area"},
      {R"("type": "MeshCollider", "vertices": [[0, 0, 0], [1, 1, 1], [2, 2, 2]], "indices": [0, 1, 2])",
       "/indices: triangle 0 (elements 0 to 2) has no area"},
      {R"("type": "MeshCollider", "convex": true, )" + kTriangle, ""},
      {R"("type": "MeshCollider", "convex": true, "vertices": [[0, 0, 0], [1, 1, 1], [3, 3, 3]])",
       "/vertices: the points lie on one line: they enclose nothing"},
      {R"("type": "MeshCollider", "convex": true, "vertices": [[1, 2, 3], [1, 2, 3]])",
       "/vertices: the points lie on one line: they enclose nothing"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // T0, T1 and so on: each case has a file of its own, so no result depends on what an earlier
    // case loaded.
    const std::string name = "T" + std::to_string(n++);
    // One object with a single component, which is why every fault is looked for under
    // /components/0.
    dir.Write(name + ".json", R"({"components": [{)" + c.component + "}]}");
    const auto loaded = Assets::LoadTemplate(name);
    if (c.fault.empty()) {
      EXPECT_TRUE(loaded) << c.component << ": " << loaded.error;
      continue;
    }
    EXPECT_FALSE(loaded) << c.component;
    // Looks for a part of the message, not the whole, so an entry may stop early: "/mass: must be
    // at least" leaves the exact minimum open.
    EXPECT_NE(loaded.error.find(name + ".json: /components/0" + c.fault), std::string::npos)
        << c.component << " gave: " << loaded.error;
  }
  // The root is static and outlives this test, while the directory it points to belongs to the
  // test.
  EXPECT_TRUE(Assets::SetRoot("assets"));
}

// Every object of a file is built before anything is checked, and bodies cost the physics a pair
// each: both are bounded per file, just inside loads and just outside is refused at the first one
// over the limit, whether the file is a template or a scene and wherever the objects sit.
TEST(ColliderLoad, ObjectsAndBodiesPerFileAreBounded) {
  RegisterPhysicsTypes();
  Airturn::Test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "assets");
  ASSERT_TRUE(Assets::SetRoot(dir.path() / "assets"));
  Loop loop;
  // Builds n objects as comma-separated JSON without the enclosing brackets. An empty component
  // gives objects whose component list is empty, so they count as objects and as nothing else.
  const auto objects = [](std::size_t n, const std::string& component) {
    std::string list;
    for (std::size_t i = 0; i < n; ++i)
      list += std::string(i ? "," : "") + R"({"components": [)" + component + "]}";
    return list;
  };
  // The body comes first in the list, so the refused one is at components/0 of its child.
  const std::string body = R"({"type": "RigidBody"}, {"type": "SphereCollider"})";
  // The root counts too: most - 1 children and the root make exactly 4096 objects. With 4096
  // children, the last one, /children/4095, is object number 4097 and the first over the limit.
  // The body cases stay far below this bound, so only the body limit can refuse them.
  const std::size_t most = SceneObject::kMostInOneFile;
  const struct {
    std::string name, text, fault;  // empty fault: it loads
  } cases[] = {
      {"Many", R"({"children": [)" + objects(most - 1, "") + "]}", ""},
      {"TooMany", R"({"children": [)" + objects(most, "") + "]}",
       "assets/TooMany.json: /children/4095: more than 4096 scene objects in one file"},
      {"Bodies", R"({"children": [)" + objects(RigidBody::kMostPerFile, body) + "]}", ""},
      {"TooManyBodies", R"({"children": [)" + objects(RigidBody::kMostPerFile + 1, body) + "]}",
       "assets/TooManyBodies.json: /children/256/components/0: more than 256 RigidBody "
       "components in one file"},
  };
  for (const auto& c : cases) {
    dir.Write("assets/" + c.name + ".json", c.text);
    const auto loaded = Assets::LoadTemplate(c.name);
    // Compares the whole error, so a file that loads must also leave the error empty.
    EXPECT_EQ(loaded.error, c.fault) << c.name;
    // The same object becomes the only entry of a scene's list. The list itself must not count as
    // an object, or the file with exactly 4096 would be refused here.
    dir.Write("assets/S" + c.name + ".json", R"({"objects": [)" + c.text + "]}");
    const auto scene = Assets::LoadScene("S" + c.name);
    // Turns the template's error into the scene's. The 7 is the length of "assets/" and the 2
    // skips the colon and space: "assets/TooMany.json: /children/4095" becomes
    // "assets/STooMany.json: /objects/0/children/4095". An empty fault has neither mark to find,
    // so it is left as it is.
    std::string inScene = c.fault;
    if (!inScene.empty()) {
      inScene.replace(inScene.find("assets/") + 7, 0, "S");
      inScene.replace(inScene.find(": /") + 2, 0, "/objects/0");
    }
    EXPECT_EQ(scene.error, inScene) << c.name;
    Assets::UnloadAll();
  }
  EXPECT_TRUE(Assets::SetRoot("assets"));
}

}  // namespace
}  // namespace Engine
