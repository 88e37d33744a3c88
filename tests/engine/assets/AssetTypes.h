/*
 * Provides the data assets and components that the asset tests write into JSON files and read
 * back. Reflect hands the loader a type's fields under the names the files use, and a member left
 * out of it cannot be authored. Gadget covers the plain values, Probe the references and event
 * listeners, and Gizmo and Marker exist to be of another type. RegisterAssetTestTypes has to run
 * before a file names one of these types.
 */
#pragma once
// Types with one field of every kind the loader reads, shared by the asset tests and
// fuzz/fuzz_assets.cpp.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/EventList.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/reflect/TypeRegistry.h"

namespace Airturn::Test {

enum class GadgetMode { Idle, Spin, BIG };
// Files give the value by these names, spelled as here, and the error for an unknown value lists
// them in this order.
AIRTURN_ENUM(GadgetMode, Idle, Spin, BIG)

struct Band {
  float low = 0;
  // A default other than 0 lets a test tell an absent field from a zeroed one: {"low": 2} must
  // leave this at 1.
  float high = 1;
  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "low", low);
    Engine::Field(v, "high", high);
  }
};

class Gadget : public Engine::DataAsset {
  AIRTURN_OBJECT(Gadget, Engine::DataAsset)

 public:
  bool flag = false;
  int32_t count = 0;
  // Wide enough for 9007199254740993, which a double cannot hold exactly.
  int64_t big = 0;
  float speed = 0;
  double ratio = 0;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 weights{0.0f};
  // The constructor of glm::quat takes w first, so this is no rotation. Files list w last.
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  Engine::Color tint;
  GadgetMode mode = GadgetMode::Idle;
  Band band;
  std::vector<Band> bands;
  std::vector<int32_t> counts;
  Engine::AnimationCurve curve;
  // A reference to its own type, so two files can form a cycle.
  Engine::Ref<Gadget> next;
  Engine::Ref<Engine::Template> prefab;
  int runtime = 7;  // not authored

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "flag", flag);
    Engine::Field(v, "count", count);
    Engine::Field(v, "big", big);
    // A file that still says "velocity" fills this field too.
    Engine::Field(v, "speed", speed, {.formerName = "velocity"});
    Engine::Field(v, "ratio", ratio);
    Engine::Field(v, "label", label);
    Engine::Field(v, "size", size);
    Engine::Field(v, "offset", offset);
    Engine::Field(v, "weights", weights);
    Engine::Field(v, "turn", turn);
    Engine::Field(v, "tint", tint);
    Engine::Field(v, "mode", mode);
    Engine::Field(v, "band", band);
    Engine::Field(v, "bands", bands);
    Engine::Field(v, "counts", counts);
    Engine::Field(v, "curve", curve);
    Engine::Field(v, "next", next);
    Engine::Field(v, "prefab", prefab);
  }
};

/// A second data asset type, for type checks.
class Gizmo final : public Engine::DataAsset {
  AIRTURN_OBJECT(Gizmo, Engine::DataAsset)
};

/// A component with handles of every kind, an event list and methods for its listeners.
class Probe final : public Engine::Behaviour {
  AIRTURN_OBJECT(Probe, Engine::Behaviour)

 public:
  float maxPedalSpeed = 0;
  Engine::Ref<Engine::SceneObject> target;
  Engine::Ref<Probe> peer;
  // Takes a component of whichever type the reference names, a Marker as well as a Probe.
  Engine::Ref<Engine::Component> any;
  Engine::Ref<Gadget> gadget;
  Engine::Ref<Engine::Template> prefab;
  // Points at a component inside a template, as "@templates/Coin:Probe" does.
  Engine::Ref<Probe> prefabProbe;
  Engine::EventList<bool> onToggle;
  // Run-time only.
  int awakeCalls = 0;
  int enableCalls = 0;
  bool peerInSceneAtAwake = false;
  std::vector<bool> toggles;
  float lastSpeed = 0;

  void Awake() override {
    ++awakeCalls;
    // Noted during Awake, because afterwards the peer would be in the scene whatever the order
    // was. The handle is tested first, as it may be empty.
    peerInSceneAtAwake = peer && peer->sceneObject().inScene();
  }
  void OnEnable() override { ++enableCalls; }
  void Toggle(bool on) { toggles.push_back(on); }
  void SetSpeed(float s) { lastSpeed = s; }

  // Listeners in a file find a method by these names. A name not listed, such as "Jump", fails the
  // load.
  static void DeclareMethods(Engine::MethodList& m) {
    m.Add("Toggle", &Probe::Toggle);
    m.Add("SetSpeed", &Probe::SetSpeed);
  }
  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "maxPedalSpeed", maxPedalSpeed);
    Engine::Field(v, "target", target);
    Engine::Field(v, "peer", peer);
    Engine::Field(v, "any", any);
    Engine::Field(v, "gadget", gadget);
    Engine::Field(v, "prefab", prefab);
    Engine::Field(v, "prefabProbe", prefabProbe);
    Engine::Field(v, "onToggle", onToggle);
  }
};

/// A component with no fields.
class Marker final : public Engine::Component {
  AIRTURN_OBJECT(Marker, Engine::Component)
};

// Runs in the SetUp of each asset test, so within one process the registration has to stand being
// repeated.
inline void RegisterAssetTestTypes() {
  Engine::RegisterCoreTypes();
  Engine::TypeRegistry::Register<Gadget>();
  Engine::TypeRegistry::Register<Gizmo>();
  Engine::TypeRegistry::Register<Probe>();
  Engine::TypeRegistry::Register<Marker>();
}

}  // namespace Airturn::Test
