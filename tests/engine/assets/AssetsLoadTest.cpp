/*
 * Checks what successful loads produce. Each test writes JSON through the fixture, loads it as a
 * data asset, a template or a scene, and compares the objects with the text. References get the
 * closest look: by id within a file, by path to other assets, and after a template is cloned. A
 * data asset or template stays loaded until the assets are unloaded, so loading it again inside a
 * test is a way to get the same object for comparison. Tests that put objects into a scene create
 * a Loop first, since that owns the scene and is where their hooks run.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace Airturn::Test {
namespace {

using Engine::Assets;
using Engine::LogLevel;
using Engine::SceneObject;

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so 0.9999 lets about
// 1.6 degrees pass.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 0.9999f;
}

class AssetsLoad : public AssetsFixture {};

TEST_F(AssetsLoad, DataAssetReadsEveryKindOfField) {
  // "band", one entry of "bands" and the curve keys leave members out on purpose, and the keys are
  // listed in reverse time order; the checks below rely on both.
  Write("defs/Main.json", R"({
    "type": "Gadget", "name": "Main", "flag": true, "count": -5, "big": 9007199254740993,
    "speed": 2.5, "ratio": 0.125, "label": "h\u00e9llo", "size": [1, 2], "offset": [1, 2, 3],
    "weights": [1, 2, 3, 4], "turn": [0, 90, 0], "tint": [0.5, 0.25, 1], "mode": "BIG",
    "band": {"low": 2}, "bands": [{"high": 5}, {"low": 1, "high": 2}], "counts": [3, 1, 2],
    "curve": {"keys": [{"time": 1, "value": 10}, {"time": 0, "value": 0, "outTangent": 1}]}
  })");
  const auto g = Assets::Load<Gadget>("defs/Main");
  ASSERT_TRUE(g) << g.error;
  EXPECT_EQ(g->name(), "Main");
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, -5);
  // The value is 2^53 + 1; passing through a double would turn it into 9007199254740992.
  EXPECT_EQ(g->big, 9007199254740993);  // beyond a double's precision: read as an integer
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_DOUBLE_EQ(g->ratio, 0.125);
  // The escape in the raw string reaches the JSON parser untouched and comes out as the two UTF-8
  // bytes of the letter.
  EXPECT_EQ(g->label, "h\xc3\xa9llo");
  EXPECT_EQ(g->size, glm::vec2(1, 2));
  EXPECT_EQ(g->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(g->weights, glm::vec4(1, 2, 3, 4));
  // Three numbers are Euler angles in degrees, so this is a quarter turn about the y axis.
  EXPECT_TRUE(SameRotation(g->turn, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))));
  // A colour of three numbers gets an alpha of 1.
  EXPECT_EQ(g->tint, (Engine::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(g->mode, GadgetMode::BIG);
  EXPECT_EQ(g->band.low, 2);
  EXPECT_EQ(g->band.high, 1) << "absent fields keep their defaults";
  ASSERT_EQ(g->bands.size(), 2u);
  EXPECT_EQ(g->bands[0].low, 0);
  EXPECT_EQ(g->bands[0].high, 5);
  EXPECT_EQ(g->bands[1].low, 1);
  EXPECT_EQ(g->counts, (std::vector<int32_t>{3, 1, 2}));
  ASSERT_EQ(g->curve.length(), 2u);
  EXPECT_EQ(g->curve.keys()[0].time, 0) << "keys are sorted by time";
  EXPECT_FLOAT_EQ(g->curve.Evaluate(1), 10);
  // The JSON has no member for this one, so the 7 does not come from the file.
  EXPECT_EQ(g->runtime, 7);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The file says "velocity" and the value arrives in speed, without an unknown-field error in the
// log.
TEST_F(AssetsLoad, ARenamedFieldReadsItsFormerName) {
  Write("defs/Old.json", R"({"type": "Gadget", "name": "Old", "velocity": 4.5})");
  const auto g = Assets::Load<Gadget>("defs/Old");
  ASSERT_TRUE(g) << g.error;
  EXPECT_FLOAT_EQ(g->speed, 4.5f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AssetsLoad, DataAssetIsFoundByNameOrPathAndLoadedOnce) {
  // The name inside differs from the file's name, so finding "MainTuning" requires looking into
  // the file and not just at its path.
  Write("defs/Tuning.json", R"({"type": "Gadget", "name": "MainTuning", "count": 1})");
  Write("defs/Plain.json", R"({"type": "Gizmo"})");
  Write("templates/Coin.json", R"({"name": "Coin"})");

  const auto byName = Assets::Load<Gadget>("MainTuning");
  ASSERT_TRUE(byName) << byName.error;
  EXPECT_EQ(byName->count, 1);
  // Both ways of asking must end at one object, or edits and comparisons through the two handles
  // would drift apart.
  EXPECT_EQ(Assets::Load<Gadget>("defs/Tuning").value, byName.value);
  EXPECT_EQ(Assets::Load<Engine::DataAsset>("MainTuning").value, byName.value)
      << "a base type finds it";
  const auto plain = Assets::Load<Gizmo>("Plain");
  ASSERT_TRUE(plain) << plain.error;
  EXPECT_EQ(plain->name(), "Plain") << "without a name, the file's";

  Assets::UnloadAll();
  // The result still exists as a variable, but its handle now tests false; code that keeps a
  // handle over UnloadAll has to check it before use.
  EXPECT_FALSE(byName.value) << "handles read none once unloaded";
}

TEST_F(AssetsLoad, TemplateIsADetachedTreeWithTransformsComponentsAndIds) {
  // The root's component refers to "#wheel" before the file defines that id, and the wheel refers
  // back to "#probe", so references can be filled only once all objects of the file exist. Four
  // rotation numbers are a quaternion: 0.7071068 is both the sine and cosine of 45 degrees, which
  // makes 90 degrees about z.
  Write("templates/Rig.json", R"({
    "name": "Rig", "id": "rig", "active": false,
    "transform": {"position": [1, 2, 3], "rotation": [0, 0, 0.7071068, 0.7071068], "scale": [2, 2, 2]},
    "components": [{"type": "Probe", "id": "probe", "enabled": false, "maxPedalSpeed": 4,
                    "target": "#wheel", "peer": "#wheel:Probe"}],
    "children": [{"name": "Wheel", "id": "wheel", "transform": {"rotation": [90, 0, 0]},
                  "components": [{"type": "Marker"}, {"type": "Probe", "peer": "#probe"}]}]
  })");
  const auto t = Assets::LoadTemplate("templates/Rig");
  ASSERT_TRUE(t) << t.error;
  EXPECT_EQ(t->name(), "Rig");
  const SceneObject& root = *t->root();
  EXPECT_FALSE(root.inScene());
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(root.transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(SameRotation(root.transform().localRotation(),
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))));
  EXPECT_EQ(root.transform().localScale(), glm::vec3(2));
  ASSERT_EQ(root.childCount(), 1u);
  const SceneObject& wheel = root.child(0);
  EXPECT_EQ(wheel.name(), "Wheel");
  EXPECT_TRUE(SameRotation(wheel.transform().localRotation(),
                           glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))));
  ASSERT_EQ(wheel.componentCount(), 3u);  // the transform, Marker, Probe

  auto* probe = root.GetComponent<Probe>();
  auto* wheelProbe = wheel.GetComponent<Probe>();
  ASSERT_TRUE(probe && wheelProbe);
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(probe->maxPedalSpeed, 4);
  EXPECT_EQ(probe->target.Get(), &wheel);
  EXPECT_EQ(probe->peer.Get(), wheelProbe);
  EXPECT_EQ(wheelProbe->peer.Get(), probe) << "an id on a component names the component";
  EXPECT_EQ(probe->awakeCalls + wheelProbe->awakeCalls, 0) << "template contents get no hooks";
}

TEST_F(AssetsLoad, EveryReferenceFormResolves) {
  Write("templates/Coin.json",
        R"({"name": "Coin", "components": [{"type": "Probe", "maxPedalSpeed": 9}]})");
  Write("defs/G.json", R"({"type": "Gadget", "name": "G", "prefab": "@templates/Coin"})");
  // The two Probes differ in what they put in the same fields: "target" is once an id in this file
  // and once another template, and "peer" is once a component's id and once null.
  Write("templates/Host.json", R"({
    "name": "Host", "id": "host",
    "components": [{"type": "Probe", "target": "#host", "peer": "#p1", "any": "#kid:Marker",
                    "gadget": "@defs/G", "prefab": "@templates/Coin", "prefabProbe": "@templates/Coin:Probe"}],
    "children": [{"id": "kid", "components": [
      {"type": "Marker"},
      {"type": "Probe", "id": "p1", "target": "@templates/Coin", "peer": null, "any": "#kid:Probe"}]}]
  })");
  const auto host = Assets::LoadTemplate("templates/Host");
  ASSERT_TRUE(host) << host.error;
  const SceneObject& root = *host->root();
  const SceneObject& kid = root.child(0);
  auto* p0 = root.GetComponent<Probe>();
  auto* p1 = kid.GetComponent<Probe>();
  // Both were already loaded as references of the host, so these calls fetch the same objects to
  // compare with.
  const auto coin = Assets::LoadTemplate("templates/Coin");
  const auto g = Assets::Load<Gadget>("G");
  ASSERT_TRUE(p0 && p1 && coin && g);

  EXPECT_EQ(p0->target.Get(), &root);                    // "#id": a scene object
  EXPECT_EQ(p0->peer.Get(), p1);                         // "#id" of a component
  EXPECT_EQ(p0->any.Get(), kid.GetComponent<Marker>());  // "#id:Type"
  EXPECT_EQ(p1->any.Get(), p1);                          // the first of that type
  EXPECT_EQ(p0->gadget, g.value);                        // "@path": a data asset
  EXPECT_EQ(p0->prefab, coin.value);                     // "@path": a template
  EXPECT_EQ(g->prefab, coin.value) << "one asset, loaded once";
  EXPECT_EQ(p0->prefabProbe.Get(), coin->root()->GetComponent<Probe>());  // "@path:Type"
  EXPECT_EQ(p1->target.Get(), coin->root()) << "a template in a scene-object field is its root";
  EXPECT_FALSE(p1->peer);  // null
}

TEST_F(AssetsLoad, InstantiatedTemplateRemapsInnerHandlesAndKeepsOuterOnes) {
  Write("defs/G.json", R"({"type": "Gadget"})");
  // The first listener names no argument and passes on the event's own bool. The second has a
  // constant of its own, 2.5, which is sent in place of that bool.
  Write("templates/Rig.json", R"({
    "name": "Rig", "components": [{"type": "Probe", "id": "p", "target": "#wheel", "peer": "#wheel:Probe",
                                   "gadget": "@defs/G",
                                   "onToggle": [{"target": "#p", "method": "Toggle"},
                                                {"target": "#wheel:Probe", "method": "SetSpeed",
                                                 "argument": "Float", "float": 2.5}]}],
    "children": [{"name": "Wheel", "id": "wheel", "components": [{"type": "Probe"}]}]
  })");
  const auto t = Assets::LoadTemplate("templates/Rig");
  ASSERT_TRUE(t) << t.error;
  Engine::Loop loop;
  // Handles into the template's own tree must now lead into the clone, while the gadget, which
  // lies outside the tree, stays the shared asset.
  SceneObject& clone = Engine::Instantiate(*t);
  auto* probe = clone.GetComponent<Probe>();
  auto* wheelProbe = clone.child(0).GetComponent<Probe>();
  ASSERT_TRUE(probe && wheelProbe);
  EXPECT_EQ(probe->target.Get(), &clone.child(0));
  EXPECT_EQ(probe->peer.Get(), wheelProbe);
  EXPECT_EQ(probe->gadget, Assets::Load<Gadget>("defs/G").value);
  EXPECT_EQ(probe->awakeCalls, 1);

  // Calls both listeners: Toggle on the clone's root and SetSpeed on its wheel.
  probe->onToggle.Invoke(true);
  EXPECT_EQ(probe->toggles, std::vector<bool>{true})
      << "the event's own argument reaches the clone";
  EXPECT_EQ(wheelProbe->lastSpeed, 2.5f) << "the authored constant reaches the clone's wheel";
  // The template must be untouched; a listener still aimed at the original would have recorded the
  // toggle here.
  const auto* source = t->root()->GetComponent<Probe>();
  EXPECT_TRUE(source->toggles.empty());
  EXPECT_EQ(source->awakeCalls, 0);
}

TEST_F(AssetsLoad, SceneObjectsAreAllInTheSceneBeforeTheFirstAwake) {
  // "First" refers to "Late", the last object in the file. If objects were woken one by one as
  // they are read, its peer would not be in the scene yet.
  Write("scenes/Game.json", R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "peer": "#late:Probe"}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe"}]},
    {"name": "Late", "id": "late", "components": [{"type": "Probe"}], "children": [{"name": "Kid"}]}
  ]})");
  Engine::Loop loop;
  const auto scene = Assets::LoadScene("scenes/Game");
  ASSERT_TRUE(scene) << scene.error;
  ASSERT_EQ(scene.value.size(), 3u);
  ASSERT_EQ(loop.scene().rootCount(), 3u);
  EXPECT_EQ(loop.scene().root(0).name(), "First");
  EXPECT_EQ(loop.scene().root(2).name(), "Late");
  // The returned list follows the order of the file, so index 0 is "First", 1 is "Off" and 2 is
  // "Late".
  const auto* first = scene.value[0]->GetComponent<Probe>();
  EXPECT_EQ(first->awakeCalls, 1);
  EXPECT_EQ(first->enableCalls, 1);
  EXPECT_TRUE(first->peerInSceneAtAwake);
  EXPECT_FALSE(scene.value[1]->activeSelf());
  EXPECT_EQ(scene.value[1]->GetComponent<Probe>()->awakeCalls, 0)
      << "inactive objects are not woken";
  EXPECT_EQ(scene.value[2]->GetComponent<Probe>()->awakeCalls, 1);
  EXPECT_EQ(scene.value[2]->child(0).name(), "Kid");
}

}  // namespace
}  // namespace Airturn::Test
