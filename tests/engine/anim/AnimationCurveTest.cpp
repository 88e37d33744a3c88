// Curves: Hermite segments, held ends, key editing, and a curve field surviving a clone.
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"

namespace Engine {
namespace {

TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeys) {
  struct Case {
    const char* what;
    std::vector<Keyframe> keys;
    float time, value;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A key is written as time, value, in tangent, out tangent. With flat tangents, a quarter of the
  // way along, the blend is 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625. Halfway through
  // a one-second segment a tangent counts for an eighth of its slope: an out tangent of 2 adds
  // 0.25, an in tangent of 2 takes 0.25 away.
  const Case cases[] = {
      {"flat tangents ease in", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
      {"flat tangents, middle", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
      {"flat tangents ease out", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.75f, 0.84375f},
      {"out tangent lifts the start", {{0, 0, 0, 2}, {1, 0, 0, 0}}, 0.5f, 0.25f},
      {"in tangent dips the end", {{0, 0, 0, 0}, {1, 0, 2, 0}}, 0.5f, -0.25f},
      {"tangents are per second, not per segment", {{0, 0, 1, 1}, {2, 2, 1, 1}}, 1.0f, 1.0f},
      {"second segment", {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}, 1.5f, 5.0f},
      {"on a key", {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}, 1.0f, 10.0f},
      {"infinite tangent steps", {{0, 3, 0, inf}, {1, 9, 0, 0}}, 0.99f, 3.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.value, 1e-5f) << c.what;
}

TEST(AnimationCurve, HoldsItsEndValuesOutsideTheKeys) {
  // Runs from value 2 at time 1 to value 6 at time 3, a slope of 2. Carried on to time 0 it would
  // give 0, so a result of 2 there shows the held end.
  const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
  EXPECT_FLOAT_EQ(line.Evaluate(2), 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0), 2);  // not extrapolated along the slope
  EXPECT_FLOAT_EQ(line.Evaluate(-100), 2);
  EXPECT_FLOAT_EQ(line.Evaluate(3.5f), 6);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(7).Evaluate(-1), 7);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(7).Evaluate(5), 7);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurve, NotANumberGivesTheFirstValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with every key time, so no search by time can place it; the result is
  // pinned to the first key's value instead.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 2, 3, 6).Evaluate(nan), 2);
  EXPECT_FLOAT_EQ(AnimationCurve({{0, 1, 0, 0}, {1, 5, 0, 0}, {2, 9, 0, 0}}).Evaluate(nan), 1);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(nan), 0);
}

TEST(AnimationCurve, KeysStayInTimeOrderThroughEdits) {
  AnimationCurve c({{2, 20, 0, 0}, {0, 0, 0, 0}});  // given out of order
  ASSERT_EQ(c.length(), 2u);
  EXPECT_EQ(c.keys()[0].time, 0);
  // The return value is the index where the key landed, here between the keys at times 0 and 2.
  EXPECT_EQ(c.AddKey({1, 50, 0, 0}), 1u);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 50);
  // Times 0, 1, 2 become 1, 2, 3, so the moved key ends at index 2 and time 0 now falls before the
  // first key, whose 50 is held.
  EXPECT_EQ(c.MoveKey(0, {3, 30, 0, 0}), 2u);  // the first key moves past the others
  EXPECT_FLOAT_EQ(c.Evaluate(0), 50);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 30);
  // Index 1 is the key at time 2 by now, which leaves the keys at times 1 and 3.
  c.RemoveKey(1);
  c.RemoveKey(9);  // out of range: ignored
  EXPECT_EQ(c.keys(), (std::vector<Keyframe>{{1, 50, 0, 0}, {3, 30, 0, 0}}));
  // Replaces the old keys and sorts the new ones: the key at time 4 comes first, and its value 2
  // is held back to time 0.
  c.SetKeys({{5, 1, 0, 0}, {4, 2, 0, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(0), 2);
}

class Ramp final : public Behaviour {
  AIRTURN_OBJECT(Ramp, Behaviour)

 public:
  AnimationCurve curve;
  // The base class goes first so that its own fields are visited as well as the curve.
  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "curve", curve);
  }
};

TEST(AnimationCurve, IsCopiedWithItsComponent) {
  Loop loop;
  SceneObject& o = SceneObject::Create("ramp");
  o.AddComponent<Ramp>().curve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 4, 3, 3}});
  const Ramp& copy = *Instantiate(o).GetComponent<Ramp>();
  EXPECT_EQ(copy.curve, o.GetComponent<Ramp>()->curve);
}

}  // namespace
}  // namespace Engine
