// Field declarations reach the right visitor calls; type information, the registry and methods.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

// The values neither start at 0 nor follow each other, so an index mistaken for a value would
// show.
enum class Shade { DARK = 2, LIGHT = 7 };
AIRTURN_ENUM(Shade, DARK, LIGHT)

struct Inner {
  int32_t n = 0;
  // A plain struct with this member is visited as a record; it needs no Object base and no type
  // information.
  void Reflect(FieldVisitor& v) { Field(v, "n", n); }
};

// Has one field of each kind that a visitor can meet, so a single Reflect call covers every Visit
// function of the Recorder.
class Sample : public Object {
  AIRTURN_OBJECT(Sample, Object)

 public:
  bool b = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  float f = 0;
  double d = 0;
  std::string s;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  glm::vec4 v4{0.0f};
  glm::quat q{1, 0, 0, 0};
  Color c;
  Shade shade = Shade::DARK;
  Ref<SceneObject> h;
  Inner rec;
  // Two default elements, not one holding 2: an Inner cannot be made from an integer, so the
  // braces select the constructor that takes a count. The handles below get one element in the
  // same way.
  std::vector<Inner> recs{2};
  std::vector<Ref<Component>> handles{1};
  // The argument types decide how the event is described: this one is recorded as taking a bool
  // and an integer.
  EventList<bool, int> ev;
  int pings = 0;

  void Ping(int times) { pings += times; }
  // Static, because methods belong to the type: each is listed once by name and later invoked on
  // whichever object is passed in.
  static void DeclareMethods(MethodList& m) { m.Add("Ping", &Sample::Ping); }

  // The base goes first, then the fields in the order in which the test expects them. Adding or
  // moving one here means changing that list too.
  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "b", b);
    Field(v, "i32", i32);
    Field(v, "i64", i64);
    Field(v, "f", f);
    Field(v, "d", d);
    Field(v, "s", s);
    Field(v, "v2", v2);
    Field(v, "v3", v3);
    Field(v, "v4", v4);
    Field(v, "q", q);
    Field(v, "c", c);
    Field(v, "shade", shade);
    Field(v, "h", h);
    Field(v, "rec", rec);
    Field(v, "recs", recs);
    Field(v, "handles", handles);
    Field(v, "ev", ev);
  }
};

// Adds a method to those of Sample, so that lookups can be tried on the type itself and through
// its base.
class Louder final : public Sample {
  AIRTURN_OBJECT(Louder, Sample)

 public:
  // to_string prints six decimals, so a gain of 2 ends up as 2.000000 in the text.
  void Shout(const std::string& word, float gain) { shouted = word + " " + std::to_string(gain); }
  std::string shouted;
  static void DeclareMethods(MethodList& m) { m.Add("Shout", &Louder::Shout); }
};

class Quiet final : public Sample {  // declares no methods of its own
  AIRTURN_OBJECT(Quiet, Sample)
};

/// Writes "path: kind" for each field, entering records and lists; sets every enum to its last
/// named value on the way.
class Recorder final : public FieldVisitor {
 public:
  std::vector<std::string> lines;

  void Visit(const char* n, bool&) override { Line(n, "bool"); }
  void Visit(const char* n, int32_t&) override { Line(n, "int32"); }
  void Visit(const char* n, int64_t&) override { Line(n, "int64"); }
  void Visit(const char* n, float&) override { Line(n, "float"); }
  void Visit(const char* n, double&) override { Line(n, "double"); }
  void Visit(const char* n, std::string&) override { Line(n, "string"); }
  void Visit(const char* n, glm::vec2&) override { Line(n, "vec2"); }
  void Visit(const char* n, glm::vec3&) override { Line(n, "vec3"); }
  void Visit(const char* n, glm::vec4&) override { Line(n, "vec4"); }
  void Visit(const char* n, glm::quat&) override { Line(n, "quat"); }
  void Visit(const char* n, Color&) override { Line(n, "color"); }
  // Works through the access alone, without knowing the C++ enum: get and set take the field back
  // as an argument, and the entries carry names and values.
  void VisitEnum(const char* n, const EnumAccess& e) override {
    std::string names;
    for (const EnumEntry& x : e.entries)
      names += " " + std::string(x.name) + "=" + std::to_string(x.value);
    Line(n, "enum " + std::string(e.typeName) + names + ", was " + std::to_string(e.get(e.field)));
    // Done after the line is recorded, so the line shows the old value while the field ends up at
    // the last entry, here LIGHT with 7.
    e.set(e.field, e.entries.back().value);
  }
  // Records the type the handle may point to, not the object in it, so an empty handle gives the
  // same line.
  void VisitHandle(const char* n, HandleBase&, const TypeInfo& target) override {
    Line(n, "handle " + std::string(target.name));
  }
  // The record's own line comes before its fields. The access then calls the record's Reflect with
  // this same visitor, which brings the fields back to the Visit functions above.
  void VisitRecord(const char* n, const RecordAccess& r) override {
    Line(n, "record " + std::string(r.typeName));
    Enter(n, [&] { r.reflect(r.record, *this); });
  }
  // Elements are visited under their index as a name. The string made from the index lives until
  // the end of the element call, so the visitor must not keep the pointer beyond it.
  void VisitList(const char* n, const ListAccess& l) override {
    const std::size_t size = l.size(l.list);
    Line(n, "list of " + std::to_string(size));
    Enter(n, [&] {
      for (std::size_t i = 0; i < size; ++i) l.element(l.list, i, std::to_string(i).c_str(), *this);
    });
  }
  // The argument kinds are joined in order, each by its KindName, which already includes the
  // article: "a bool", "an integer".
  void VisitEvent(const char* n, const EventAccess& e) override {
    std::string kinds;
    for (const ValueKind k : e.args) kinds += std::string(" ") + KindName(k);
    Line(n, "event of" + kinds);
  }

 private:
  // Puts the options of the current field after its kind: former name, then range, then read-only.
  // Callers use it before entering a record or list, while the options still belong to that field.
  void Line(const char* n, const std::string& kind) {
    const FieldOptions& o = fieldOptions();
    std::string extra;
    if (o.formerName) extra += std::string(" (was ") + o.formerName + ")";
    if (o.range)
      extra += " (" + std::to_string(o.range->min) + " to " + std::to_string(o.range->max) + ")";
    if (o.readOnly) extra += " (read-only)";
    lines.push_back(prefix_ + n + ": " + kind + extra);
  }
  // Lengthens the path for the duration of fn and then puts it back. Entering recs and then 0
  // gives the prefix "recs/0/", so the field n is recorded as "recs/0/n", and the next element
  // starts from "recs/" again.
  template <class Fn>
  void Enter(const char* n, Fn&& fn) {
    const std::string saved = prefix_;
    prefix_ += std::string(n) + "/";
    fn();
    prefix_ = saved;
  }
  // Either empty or ending in a slash, so a field name can be appended directly.
  std::string prefix_;
};

TEST(Field, EveryKindReachesItsVisit) {
  Sample s;
  Recorder r;
  s.Reflect(r);
  // The order is part of the check: each container comes right before its contents. Two records in
  // recs thus give five lines: the list, then a record and its n for each element.
  EXPECT_THAT(r.lines,
              ElementsAre("b: bool", "i32: int32", "i64: int64", "f: float", "d: double",
                          "s: string", "v2: vec2", "v3: vec3", "v4: vec4", "q: quat", "c: color",
                          "shade: enum Shade DARK=2 LIGHT=7, was 2", "h: handle SceneObject",
                          "rec: record Inner", "rec/n: int32", "recs: list of 2",
                          "recs/0: record Inner", "recs/0/n: int32", "recs/1: record Inner",
                          "recs/1/n: int32", "handles: list of 1", "handles/0: handle Component",
                          "ev: event of a bool an integer"));
  EXPECT_EQ(s.shade, Shade::LIGHT);  // written through the enum's access
}

TEST(Field, OptionsReachTheVisitOfTheirFieldOnly) {
  // A local struct without an Object base is enough here, since its Reflect is called directly.
  struct Tuned {
    float volume = 0;
    int32_t runs = 0;
    Inner best;
    std::vector<int32_t> laps;
    int32_t plain = 0;
    void Reflect(FieldVisitor& v) {
      Field(v, "volume", volume, {.range = FieldRange{0, 2}});
      Field(v, "runs", runs, {.formerName = "plays", .readOnly = true});
      // The former name belongs to the record alone: the line for best/n below carries no mark, so
      // options do not spread to nested fields.
      Field(v, "best", best, {.formerName = "top"});
      Field(v, "laps", laps, {.readOnly = true});
      Field(v, "plain", plain);
      v.Visit("direct", plain);  // not through Field: no options
    }
  } tuned;
  Recorder r;
  tuned.Reflect(r);
  EXPECT_THAT(r.lines, ElementsAre("volume: float (0.000000 to 2.000000)",
                                   "runs: int32 (was plays) (read-only)",
                                   "best: record Inner (was top)", "best/n: int32",
                                   "laps: list of 0 (read-only)", "plain: int32", "direct: int32"));
}

TEST(Field, BasesDeclareTheirFieldsFirst) {
  // Declared first, so that a loop exists while the object is created and its transform visited.
  Loop loop;
  Recorder r;
  SceneObject::Create("o").transform().Reflect(r);
  EXPECT_THAT(r.lines, ElementsAre("position: vec3", "rotation: quat", "scale: vec3"));
}

TEST(TypeInfo, NamesBasesAndFactories) {
  EXPECT_EQ(TypeName<SceneObject>(), "Engine::SceneObject");
  EXPECT_EQ(ShortName("Game::CoreController"), "CoreController");
  EXPECT_EQ(ShortName("Plain"), "Plain");
  // Only the qualifier in front of the template arguments is dropped. Cutting at the last pair of
  // colons would leave "SavedData>" here.
  EXPECT_EQ(ShortName("Toolkit::SavedDataController<Game::SavedData>"),
            "SavedDataController<Game::SavedData>");
  EXPECT_EQ(ShortName("std::vector<Engine::Ref<Engine::Object> >"),
            "vector<Engine::Ref<Engine::Object> >");
  EXPECT_EQ(Louder::StaticType().name, "Louder");
  // Types are compared by address, so there has to be one description for each type.
  EXPECT_EQ(Louder::StaticType().base, &Sample::StaticType());

  EXPECT_TRUE(Louder::StaticType().IsA(Object::StaticType()));
  EXPECT_TRUE(Transform::StaticType().IsA(Component::StaticType()));
  EXPECT_FALSE(SceneObject::StaticType().IsA(Component::StaticType()));
  // The relation runs from a type to its bases and not the other way.
  EXPECT_FALSE(Sample::StaticType().IsA(Louder::StaticType()));

  ASSERT_NE(Louder::StaticType().create, nullptr);
  // The factory returns a bare pointer that the caller has to own, hence the unique_ptr.
  const std::unique_ptr<Object> made(Louder::StaticType().create());
  // Asked through a pointer to Object, the type is still the one that was created.
  EXPECT_EQ(&made->GetType(), &Louder::StaticType());
  EXPECT_EQ(Component::StaticType().create, nullptr);  // not constructible on its own
}

TEST(TypeRegistry, FindsRegisteredTypesByTheirFileName) {
  TypeRegistry::Register<Louder>();
  EXPECT_EQ(TypeRegistry::Find("Louder"), &Louder::StaticType());
  // The name has to match exactly as the type states it: a namespace put in front finds nothing,
  // although the class lives in one.
  EXPECT_EQ(TypeRegistry::Find("Engine::Louder"), nullptr);
  EXPECT_EQ(TypeRegistry::Find("Nowhere"), nullptr);
}

TEST(Method, FoundOnTheTypeOrABaseAndCalledWithValues) {
  const TypeInfo& louder = Louder::StaticType();
  const Method* shout = louder.FindMethod("Shout");
  const Method* ping = louder.FindMethod("Ping");
  ASSERT_TRUE(shout && ping);
  // The kinds come from the C++ parameters: a const reference to a string counts as String and a
  // float as Real.
  EXPECT_THAT(shout->params, ElementsAre(ValueKind::String, ValueKind::Real));
  // The same pointer as through Louder: a lookup walks up to the base and returns the base's own
  // entry, not a copy for each derived type.
  EXPECT_EQ(Quiet::StaticType().FindMethod("Ping"), ping);
  // Shout is declared on Louder, so neither its sibling Quiet nor its base Sample knows it.
  EXPECT_EQ(Quiet::StaticType().FindMethod("Shout"), nullptr);
  EXPECT_EQ(Sample::StaticType().FindMethod("Shout"), nullptr);

  Louder l;
  // The integer is spelled as int64_t to pick the integer kind of Value. The call turns the 2 into
  // a float, which gives "hey 2.000000".
  const Value args[] = {std::string("hey"), int64_t{2}};  // an integer reaching a float
  shout->invoke(l, args);
  EXPECT_EQ(l.shouted, "hey 2.000000");
  const Value times[] = {int64_t{3}};
  // Ping is declared on Sample but is invoked on a Louder, and the 64-bit 3 reaches its int
  // parameter.
  ping->invoke(l, times);
  EXPECT_EQ(l.pings, 3);
}

TEST(Value, KindsConvertOnlyFromIntegerToReal) {
  struct Case {
    ValueKind wanted, given;
    bool accepted;
  };
  // The one conversion allowed is from Int to Real; the reverse could lose a fraction. A Bool does
  // not pass for a number, and None does not pass for an Object.
  for (const Case& c :
       {Case{ValueKind::Real, ValueKind::Int, true}, Case{ValueKind::Int, ValueKind::Real, false},
        Case{ValueKind::Int, ValueKind::Bool, false},
        Case{ValueKind::String, ValueKind::String, true},
        Case{ValueKind::Object, ValueKind::None, false}}) {
    EXPECT_EQ(Accepts(c.wanted, c.given), c.accepted)
        << KindName(c.wanted) << " from " << KindName(c.given);
  }
  EXPECT_EQ(KindOf(Value{true}), ValueKind::Bool);
  // An empty handle is still of the Object kind, so "no object" and "no value" stay distinct.
  EXPECT_EQ(KindOf(Value{HandleBase{}}), ValueKind::Object);
}

}  // namespace
}  // namespace Engine
