/*
 * Turns a height curve into a chain of tilted boxes when the component awakes. Awake samples
 * HeightAt at both ends of each segment, lays a box under the chord between the two points, and
 * gives it a collider and a renderer. The surface ridden on is therefore the chords, which meet
 * the curve at the segment ends.
 */
#include "game/levelgen/TrackRamp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/reflect/FieldBounds.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

float TrackRamp::HeightAt(float z) const {
  // A zero or negative length gives share 0 instead of a division by zero, and a depth beyond
  // either end takes that end's height.
  const float t = length > 0 ? std::clamp(z / length, 0.0f, 1.0f) : 0.0f;
  return height * profile.Evaluate(t);
}

void TrackRamp::Awake() {
  const int n = std::max(1, segments);
  const int ground = std::max(0, Engine::PhysicsLayers::NameToLayer("Ground"));
  const Engine::Ref<Engine::SceneObject> self(sceneObject());
  for (int i = 0; i < n; ++i) {
    // Neighbours work out their shared edge from the same expression, so the tops meet: length 4
    // in 8 segments gives edges at 0, 0.5, 1 and so on.
    const float z0 = length * i / n, z1 = length * (i + 1) / n;
    const glm::vec3 a(0, HeightAt(z0), z0), b(0, HeightAt(z1), z1);
    const glm::vec3 chord = b - a;
    const float chordLength = std::sqrt(chord.y * chord.y + chord.z * chord.z);
    // A positive turn about +X takes +Z down; the box's top face lies on the chord.
    const glm::quat pitch = glm::angleAxis(-std::atan2(chord.y, chord.z), glm::vec3(1, 0, 0));
    Engine::SceneObject& piece = Engine::SceneObject::Create("segment " + std::to_string(i), self);
    Engine::Transform& t = piece.transform();
    t.SetLocalRotation(pitch);
    // The offset is turned with the box, so it runs along the box's own normal: thickness 0.5 puts
    // the centre 0.25 below the chord's midpoint.
    t.SetLocalPosition((a + b) * 0.5f + pitch * glm::vec3(0, -thickness * 0.5f, 0));
    t.SetLocalScale({width, thickness, chordLength});
    piece.AddComponent<Engine::BoxCollider>().SetLayer(ground);
    Engine::MeshRenderer& r = piece.AddComponent<Engine::MeshRenderer>();
    r.mesh = Engine::PrimitiveMesh::Box;
    r.color = color;
  }
}

void TrackRamp::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "length", length);
  Engine::Field(v, "height", height);
  Engine::Field(v, "profile", profile);
  Engine::Field(v, "segments", segments);
  Engine::RejectOutside(v, "segments", segments, 1, kMostSegments);
  Engine::Field(v, "width", width);
  Engine::Field(v, "thickness", thickness);
  Engine::Field(v, "color", color);
}

}  // namespace Game
