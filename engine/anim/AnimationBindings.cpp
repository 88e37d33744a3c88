/*
 * Turns textual property paths below a root object into numbered channels that take float values.
 * Bind parses a path, walks the child objects to a component, and keeps a reference to the target
 * plus either a byte offset or a special kind such as active, enabled or an Euler axis. Write then
 * converts a float to the channel's own type and applies it at once, except for Euler axes, which
 * collect in a shared entry per transform until Flush sets the rotation. A frame's writes must
 * therefore be followed by Flush for rotations to show. Clear drops the channels and the Euler
 * entries together, which ends the use of earlier channel numbers.
 */
#include "engine/anim/AnimationBindings.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/PropertyPath.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The order matters: BindField uses the value as an index into its table of channel kinds.
enum class Found : uint8_t { None, Float, Double, Bool, Int32, Int64 };

// Finds the field a property names ("alpha", "offset.x", "settings.speed") through the type's
// one field declaration, and where it lives.
class FieldFinder final : public FieldVisitor {
 public:
  // Splits at the first dot only, so "settings.offset.x" wants "settings" and leaves "offset.x"
  // for the record's own finder. Both parts are views, so the property text must outlive the
  // finder.
  explicit FieldFinder(std::string_view property) {
    const auto dot = property.find('.');
    want_ = property.substr(0, dot);
    if (dot != std::string_view::npos) rest_ = property.substr(dot + 1);
  }

  void* address = nullptr;
  Found kind = Found::None;
  std::string error;
  // Tells an unknown name from a field that was found but refused: in the second case matched is
  // true, address stays null and error says why.
  bool matched = false;

  void Visit(const char* n, bool& v) override { Scalar(n, &v, Found::Bool); }
  void Visit(const char* n, int32_t& v) override { Scalar(n, &v, Found::Int32); }
  void Visit(const char* n, int64_t& v) override { Scalar(n, &v, Found::Int64); }
  void Visit(const char* n, float& v) override { Scalar(n, &v, Found::Float); }
  void Visit(const char* n, double& v) override { Scalar(n, &v, Found::Double); }
  void Visit(const char* n, std::string&) override { Refuse(n, "a string"); }
  void Visit(const char* n, glm::vec2& v) override { Vector(n, &v.x, 2, "xy"); }
  void Visit(const char* n, glm::vec3& v) override { Vector(n, &v.x, 3, "xyz"); }
  void Visit(const char* n, glm::vec4& v) override { Vector(n, &v.x, 4, "xyzw"); }
  void Visit(const char* n, glm::quat&) override {
    Refuse(n, "a rotation (animate Transform.localEulerAngles)");
  }
  void Visit(const char* n, Color& v) override { Vector(n, &v.r, 4, "rgba"); }
  void VisitEnum(const char* n, const EnumAccess&) override { Refuse(n, "an enumeration"); }
  void VisitHandle(const char* n, HandleBase&, const TypeInfo&) override {
    Refuse(n, "a reference");
  }
  void VisitList(const char* n, const ListAccess&) override { Refuse(n, "a list"); }
  void VisitEvent(const char* n, const EventAccess&) override { Refuse(n, "an event list"); }
  void VisitRecord(const char* n, const RecordAccess& r) override {
    if (!Match(n)) return;
    if (rest_.empty()) {
      error = Quote(want_) + " is a record; name one of its fields";
      return;
    }
    // A second finder resolves the remainder within the record, so records may nest to any depth.
    // Its address points straight at the nested field, and its error is passed on.
    FieldFinder inner(rest_);
    r.reflect(r.record, inner);
    address = inner.address;
    kind = inner.kind;
    error = inner.matched ? inner.error
                          : std::string(r.typeName) + " has no field " + Quote(inner.want_);
  }

 private:
  // Only the first field with the wanted name counts; later ones are ignored once matched is set.
  bool Match(const char* n) {
    if (matched || want_ != n) return false;
    matched = true;
    return true;
  }
  void Scalar(const char* n, void* at, Found k) {
    if (!Match(n)) return;
    if (!rest_.empty()) {
      error = Quote(want_) + " has no part " + Quote(rest_);
      return;
    }
    address = at;
    kind = k;
  }
  void Vector(const char* n, float* first, int count, const char* parts) {
    if (!Match(n)) return;
    // The part must be a single letter, whose place in parts is the index of the float: "z" in
    // "xyz" gives first + 2. The count check also turns away a NUL character, for which strchr
    // returns the terminator.
    const char* at = rest_.size() == 1 ? std::strchr(parts, rest_[0]) : nullptr;
    if (!at || at - parts >= count) {
      error = Quote(want_) + " is animated one part at a time (." + std::string(1, parts[0]) +
              " to ." + std::string(1, parts[count - 1]) + ")";
      return;
    }
    address = first + (at - parts);
    kind = Found::Float;
  }
  void Refuse(const char* n, const char* what) {
    if (Match(n)) error = Quote(want_) + " is " + what + ", which cannot be animated";
  }

  std::string_view want_, rest_;
};

// The offset counts bytes from the Object base, not from the derived component, and T must be the
// exact type of the field stored there.
template <class T>
T& At(Object& o, uint32_t offset) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&o) + offset);
}

}  // namespace

// An empty object path means the root itself. Otherwise each name between slashes is sought among
// direct children only, and the first child of that name wins: "Body/Arm" goes to "Body", then to
// "Arm" below it.
Result<Component*> AnimationBindings::FindComponent(const SceneObject& root,
                                                    const PropertyPath& path) {
  using Found = Result<Component*>;
  const SceneObject* o = &root;
  std::string_view rest = path.objects;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    const SceneObject* next = nullptr;
    for (std::size_t i = 0; i < o->childCount() && !next; ++i)
      if (o->child(i).name() == name) next = &o->child(i);
    if (!next) return Found::Fail(Quote(o->name()) + " has no child " + Quote(name));
    o = next;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  const TypeInfo* type = TypeRegistry::Find(path.type);
  if (!type || !type->IsA(Component::StaticType()))
    return Found::Fail("unknown component type " + Quote(path.type));
  // IsA also accepts derived types, so naming a base type yields the first component in order that
  // derives from it.
  for (std::size_t i = 0; i < o->componentCount(); ++i)
    if (o->component(i).GetType().IsA(*type)) return &o->component(i);
  return Found::Fail(Quote(o->name()) + " has no " + std::string(path.type));
}

Result<int> AnimationBindings::Bind(const SceneObject& root, std::string_view text) {
  const Result<PropertyPath> path = PropertyPath::Parse(text, true);
  if (!path) return Result<int>::Fail(path);
  if (path.value.type == "SceneObject") {
    if (path.value.property != "active")
      return Result<int>::Fail("a SceneObject's only animated property is \"active\"");
    // An object path is resolved only along with a component, so Transform stands in as the type
    // to reach the scene object.
    PropertyPath objectOnly = path.value;
    objectOnly.type = "Transform";
    const Result<Component*> t = FindComponent(root, objectOnly);
    if (!t) return Result<int>::Fail(t);
    return Add({Kind::Active, Ref<Object>(&t->sceneObject()), 0, -1, 0});
  }
  const Result<Component*> found = FindComponent(root, path.value);
  if (!found) return Result<int>::Fail(found);
  Component* c = found.value;
  if (auto* t = dynamic_cast<Transform*>(c)) return BindTransform(*t, path.value.property);
  // On a component that is not a Behaviour, "enabled" falls through and is looked up as an
  // ordinary reflected field.
  if (path.value.property == "enabled" && dynamic_cast<Behaviour*>(c))
    return Add({Kind::Enabled, Ref<Object>(c), 0, -1, 0});
  return BindField(*c, path.value.property);
}

Result<int> AnimationBindings::BindTransform(Transform& t, std::string_view property) {
  const auto dot = property.find('.');
  const std::string_view name = property.substr(0, dot);
  const std::string_view part =
      dot == std::string_view::npos ? std::string_view{} : property.substr(dot + 1);
  if (name == "localEulerAngles") {
    // The letters are consecutive, so 'y' - 'x' gives axis 1; a missing or longer part gives -1
    // and is refused.
    const int axis = part.size() == 1 && part[0] >= 'x' && part[0] <= 'z' ? part[0] - 'x' : -1;
    if (axis < 0)
      return Result<int>::Fail("\"localEulerAngles\" is animated one axis at a time (.x to .z)");
    // The axes of one transform share an entry, because the rotation is set from all three angles
    // together. Channels keep its index, which stays good when the vector grows.
    int euler = -1;
    for (std::size_t i = 0; i < eulers_.size(); ++i)
      if (eulers_[i].transform == Ref<Transform>(t)) euler = static_cast<int>(i);
    if (euler < 0) {
      // Starting from the current rotation lets axes without a curve keep their angle. The entry
      // starts clean, so binding alone does not touch the transform.
      eulers_.push_back(
          {Ref<Transform>(t), glm::degrees(glm::eulerAngles(t.localRotation())), false});
      euler = static_cast<int>(eulers_.size() - 1);
    }
    // For this kind the offset holds the axis, 0 to 2, instead of a byte offset. The Euler entry
    // must exist by now, since Add reads the starting value from it.
    return Add({Kind::Euler, Ref<Object>(&t), static_cast<uint32_t>(axis), euler, 0});
  }
  // The transform's fields are "position" and "scale" in files; curves say which space they mean.
  if (name != "localPosition" && name != "localScale")
    return Result<int>::Fail(
        "a Transform animates localPosition, localEulerAngles and localScale, not " + Quote(name));
  const std::string field = (name == "localPosition" ? "position" : "scale") +
                            (part.empty() ? std::string() : "." + std::string(part));
  return BindField(t, field);
}

Result<int> AnimationBindings::BindField(Component& c, std::string_view property) {
  FieldFinder finder(property);
  c.Reflect(finder);
  if (!finder.matched) {
    const std::string_view name = property.substr(0, property.find('.'));
    return Result<int>::Fail(std::string(c.GetType().name) + " has no field " + Quote(name));
  }
  if (!finder.address) return Result<int>::Fail(finder.error);
  // Indexed by Found; the first entry only fills the place of None, which cannot occur once an
  // address is set.
  static constexpr Kind kKinds[] = {Kind::Float, Kind::Float, Kind::Double,
                                    Kind::Bool,  Kind::Int32, Kind::Int64};
  // An offset is kept instead of the pointer so that each access goes through the reference and
  // can notice a target that is gone. It is measured from the Object base, as At expects, so the
  // field must lie inside the component itself.
  const auto offset = static_cast<uint32_t>(static_cast<char*>(finder.address) -
                                            reinterpret_cast<char*>(static_cast<Object*>(&c)));
  return Add({kKinds[static_cast<int>(finder.kind)], Ref<Object>(&c), offset, -1, 0});
}

// Binding the same property twice gives the same channel number. A new channel starts with the
// target's present value.
int AnimationBindings::Add(const Channel& c) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const Channel& o = channels_[i];
    if (o.kind == c.kind && o.target == c.target && o.offset == c.offset)
      return static_cast<int>(i);
  }
  channels_.push_back(c);
  channels_.back().value = Read(c);
  return static_cast<int>(channels_.size() - 1);
}

// A target that is gone reads as 0. Euler channels give the angle held in the shared entry, not
// one worked out afresh from the transform, and large integers lose precision as floats.
float AnimationBindings::Read(const Channel& c) const {
  Object* o = c.target.Get();
  if (!o) return 0;
  switch (c.kind) {
    case Kind::Float: return At<float>(*o, c.offset);
    case Kind::Double: return static_cast<float>(At<double>(*o, c.offset));
    case Kind::Bool: return At<bool>(*o, c.offset) ? 1.0f : 0.0f;
    case Kind::Int32: return static_cast<float>(At<int32_t>(*o, c.offset));
    case Kind::Int64: return static_cast<float>(At<int64_t>(*o, c.offset));
    case Kind::Active: return static_cast<SceneObject*>(o)->activeSelf() ? 1.0f : 0.0f;
    case Kind::Enabled: return static_cast<Component*>(o)->enabledSelf() ? 1.0f : 0.0f;
    case Kind::Euler: return eulers_[c.euler].degrees[static_cast<int>(c.offset)];
  }
  return 0;
}

// True for the kinds that Write thresholds or rounds, false for those that take fractions. The
// channel must be a number returned by Bind since the last Clear.
bool AnimationBindings::discrete(int channel) const {
  switch (channels_[channel].kind) {
    case Kind::Float:
    case Kind::Double:
    case Kind::Euler: return false;
    default: return true;
  }
}

void AnimationBindings::Write(int channel, float value) {
  Channel& c = channels_[channel];
  // The value is remembered even when the target is gone and nothing else can be written.
  c.value = value;
  Object* o = c.target.Get();
  if (!o) return;
  // On/off kinds switch at one half: 0.5 is on, 0.49 is off.
  const bool on = value >= 0.5f;
  switch (c.kind) {
    case Kind::Float: At<float>(*o, c.offset) = value; break;
    case Kind::Double: At<double>(*o, c.offset) = value; break;
    case Kind::Bool: At<bool>(*o, c.offset) = on; break;
    // Rounds to the nearest integer, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    case Kind::Int32: At<int32_t>(*o, c.offset) = static_cast<int32_t>(std::lround(value)); break;
    case Kind::Int64: At<int64_t>(*o, c.offset) = std::llround(value); break;
    case Kind::Active: {
      auto* so = static_cast<SceneObject*>(o);
      // The setter is called only on a change, so a curve holding its value does not repeat the
      // switch every frame.
      if (so->activeSelf() != on) so->SetActive(on);
      break;
    }
    case Kind::Enabled: {
      // Every component with an "enabled" property is a Behaviour (checked when bound).
      auto* b = static_cast<Behaviour*>(static_cast<Component*>(o));
      if (b->enabled() != on) b->SetEnabled(on);
      break;
    }
    case Kind::Euler: {
      Euler& e = eulers_[c.euler];
      e.degrees[static_cast<int>(c.offset)] = value;
      // Only marks the entry; the transform keeps its old rotation until Flush.
      e.dirty = true;
      break;
    }
  }
}

// Sets each changed rotation once, however many of its axes were written: after writes to .x and
// .y, one call carries both along with the stored z. Entries whose transform is gone are skipped.
void AnimationBindings::Flush() {
  for (Euler& e : eulers_) {
    if (!e.dirty) continue;
    e.dirty = false;
    if (Transform* t = e.transform.Get()) t->SetLocalEulerAngles(e.degrees);
  }
}

// Both lists must go together, because Euler channels index into the second.
void AnimationBindings::Clear() {
  channels_.clear();
  eulers_.clear();
}

}  // namespace Engine
