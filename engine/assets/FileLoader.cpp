/*
 * Turns the parsed JSON of one asset file into objects. For templates and scenes, Build walks the
 * tree, recording objects in made_ and ids in ids_; ReadFields then fills the fields in that
 * order, and CheckObjects runs last. References are looked up by Resolve, in ids_ or through the
 * database. Faults go to an error list shared with the caller, and each later stage starts only if
 * this load has added none. A data asset is a single object and skips the tree walk.
 */
#include "engine/assets/FileLoader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/detail/JsonFieldReader.h"
#include "engine/core/AuthoringCheck.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

std::string Child(const std::string& pointer, std::string_view member) {
  return pointer + JsonFile::PointerSegment(member);
}

// For example, "/objects" and 2 give "/objects/2".
std::string Child(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

std::string TypeNameOf(const Object& o) { return std::string(o.GetType().name); }

// An object's own checks, reported at members below the object's pointer.
class CheckAt final : public AuthoringCheck {
 public:
  CheckAt(FileLoader& loader, std::string pointer)
      : loader_(loader), pointer_(std::move(pointer)) {}
  void Fail(std::string_view member, const std::string& message) override {
    // Joined without a separator, so a member must bring its own leading '/'.
    loader_.Fail(pointer_ + std::string(member), message);
  }
  void Later(std::function<Status()> work) override { loader_.Later(pointer_, std::move(work)); }

 private:
  FileLoader& loader_;
  std::string pointer_;
};

}  // namespace

// Meant for one load: ids_, made_ and the counters are never reset, so a second load would meet
// the first one's entries.
FileLoader::FileLoader(AssetDatabase& database, std::string file, std::string stem,
                       LoadErrors& errors)
    : database_(database), file_(std::move(file)), stem_(std::move(stem)), errors_(errors) {}

void FileLoader::Fail(const std::string& pointer, const std::string& message) {
  errors_.Add(LoadErrors::Line(file_, pointer, message));
}

void FileLoader::Later(const std::string& pointer, std::function<Status()> work) {
  database_.Later(file_, pointer, std::move(work));
}

// --- Whole files ---------------------------------------------------------------------------------

std::unique_ptr<Object> FileLoader::LoadDataAsset(const Json& root) {
  // The list may already hold faults from elsewhere, so success is judged by whether the count
  // grew, not by whether the list is empty. ResolveAsset passes the same list on, so a fault added
  // there fails this file too.
  const std::size_t before = errors_.count();
  if (!root.is_object()) {
    Fail("", "expected an object");
    return nullptr;
  }
  // Make checks the type against DataAsset, which is what makes the static_cast below valid. No
  // ids are defined on this path, so a "#id" reference in a data asset finds nothing.
  std::unique_ptr<Object> asset = Make(root, "", DataAsset::StaticType(), "data asset");
  if (!asset) return nullptr;
  JsonFieldReader fields(root, "", *this);
  fields.Reserve({"type"});
  asset->Reflect(fields);
  fields.ReportUnknown(asset->GetType().name);
  CheckAt check(*this, "");
  // CheckAuthored sees only an object whose fields all read, and LoadFiles only one that also
  // passed its checks.
  if (errors_.count() == before) asset->CheckAuthored(check);
  if (errors_.count() == before) static_cast<DataAsset&>(*asset).LoadFiles(check);
  if (errors_.count() != before) return nullptr;
  // The file's stem is only a fallback; a name read from the JSON wins.
  if (asset->name().empty()) asset->SetName(stem_);
  return asset;
}

std::unique_ptr<Template> FileLoader::LoadTemplate(const Json& root) {
  const std::size_t before = errors_.count();
  std::unique_ptr<SceneObject> tree = BuildRoot(root, "");
  if (errors_.count() == before) ReadFields();
  if (errors_.count() == before) CheckObjects();
  // Also guards the use of `tree` below: BuildRoot returns null only after reporting a fault.
  if (errors_.count() != before) return nullptr;
  if (tree->name().empty()) tree->SetName(stem_);
  return std::make_unique<Template>(std::move(tree));
}

std::vector<std::unique_ptr<SceneObject>> FileLoader::LoadScene(const Json& root) {
  const std::size_t before = errors_.count();
  std::vector<std::unique_ptr<SceneObject>> roots;
  const auto objects = root.is_object() ? root.find("objects") : root.end();
  if (!root.is_object() || objects == root.end() || !objects->is_array()) {
    // Points at the whole file when the root is not an object, and at "/objects" when that member
    // is missing or not an array.
    Fail(root.is_object() ? "/objects" : "", "expected {\"objects\": [scene objects]}");
    return roots;
  }
  JsonFieldReader top(root, "", *this);
  top.Reserve({"objects"});
  top.ReportUnknown("a scene file");
  // A bad root does not stop the loop, so one load can report faults in several. All roots are
  // built before any field is read, which lets a reference cross from one root to another.
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (auto r = BuildRoot((*objects)[i], Child("/objects", i))) roots.push_back(std::move(r));
  if (errors_.count() == before) ReadFields();
  if (errors_.count() == before) CheckObjects();
  // Destroys the trees that made_ still points into, so made_ must not be read after this.
  if (errors_.count() != before) roots.clear();
  return roots;
}

// --- Pass one: structure and ids -----------------------------------------------------------------

std::unique_ptr<SceneObject> FileLoader::BuildRoot(const Json& node, const std::string& pointer) {
  if (!node.is_object()) {
    Fail(pointer, "expected a scene object");
    return nullptr;
  }
  auto root = SceneObject::CreateDetached("");
  Build(node, pointer, *root);
  return root;
}

void FileLoader::Build(const Json& node, const std::string& pointer, SceneObject& object) {
  // Comes before anything is recorded: a refused object gets no id and no entry in made_, and its
  // components and children are not visited.
  if (!Admit(object, pointer)) return;
  DefineId(node, pointer, object);
  // A parent is recorded before its components and children, so fields are read and checks run in
  // that order as well. The node pointer refers into the caller's JSON, which must outlive the
  // load.
  made_.push_back({&node, pointer, &object});
  // The member may be absent, but if present it must be an array; null is a fault. The children
  // are still visited after a fault here, so theirs are reported too.
  if (const auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) {
      Fail(Child(pointer, "components"), "expected an array of components");
    } else {
      for (std::size_t i = 0; i < it->size(); ++i)
        BuildComponent((*it)[i], Child(Child(pointer, "components"), i), object);
    }
  }
  if (const auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      Fail(Child(pointer, "children"), "expected an array of scene objects");
      return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string at = Child(Child(pointer, "children"), i);
      if (!(*it)[i].is_object()) {
        Fail(at, "expected a scene object");
        continue;
      }
      // Created under a detached object, so it stays outside the scene too.
      Build((*it)[i], at, SceneObject::Create("", Ref<SceneObject>(&object)));
    }
  }
}

void FileLoader::BuildComponent(const Json& node, const std::string& pointer, SceneObject& owner) {
  if (!node.is_object()) {
    Fail(pointer, "expected a component");
    return;
  }
  std::unique_ptr<Object> made = Make(node, pointer, Component::StaticType(), "component");
  if (!made) return;
  // A Transform passes Make's check as a component, yet each scene object already has its own,
  // which ReadFields fills from "transform".
  if (made->GetType().IsA(Transform::StaticType())) {
    Fail(Child(pointer, "type"),
         "the transform is the scene object's \"transform\", not a component");
    return;
  }
  // Counted before it is attached, so a refused component is freed with `made` and never reaches
  // the owner.
  if (!Admit(*made, pointer)) return;
  // Ownership passes to the scene object here and `made` becomes null; from now on only `c` may be
  // used. The downcast relies on Make having checked the type against Component.
  Component& c = owner.Add(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
  DefineId(node, pointer, c);
  made_.push_back({&node, pointer, &c});
}

std::unique_ptr<Object> FileLoader::Make(const Json& node, const std::string& pointer,
                                         const TypeInfo& base, std::string_view kind) {
  // Faults are placed at "type" even when that member is missing, to show where it belongs.
  const std::string at = Child(pointer, "type");
  const auto it = node.find("type");
  if (it == node.end() || !it->is_string()) {
    Fail(at, "expected the name of a type");
    return nullptr;
  }
  const auto& name = it->get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type) {
    Fail(at, "unknown type " + AssetPath::Quote(name));
    return nullptr;
  }
  if (!type->IsA(base)) {
    Fail(at, name + " is not a " + std::string(kind));
    return nullptr;
  }
  // A type can be registered without a create function; calling it unchecked would be a call
  // through null.
  if (!type->create) {
    Fail(at, name + " cannot be created (it is abstract)");
    return nullptr;
  }
  return std::unique_ptr<Object>(type->create());
}

void FileLoader::DefineId(const Json& node, const std::string& pointer, const Object& object) {
  const auto it = node.find("id");
  if (it == node.end()) return;
  std::string id;
  if (it->is_string() && !it->get_ref<const std::string&>().empty()) {
    id = it->get<std::string>();
  } else if (it->is_number_unsigned()) {
    // Numbers and strings share one set of ids: 7 and "7" clash, and "#7" finds either. Negative
    // and fractional numbers are refused.
    id = std::to_string(it->get<uint64_t>());
  } else {
    Fail(Child(pointer, "id"), "expected a non-empty string or a whole number");
    return;
  }
  // emplace keeps the first entry when the id is taken, so `first` tells where the earlier object
  // stands. The entry holds a handle rather than a pointer, which lets ResolveLocal notice that
  // the object is gone.
  const auto [first, added] = ids_.emplace(id, Id{object.Handle(), pointer});
  if (!added) {
    const std::string& where = first->second.pointer;
    Fail(Child(pointer, "id"), "id " + AssetPath::Quote(id) + " is already used by " +
                                   (where.empty() ? std::string("the root object") : where));
  }
}

bool FileLoader::Admit(const Object& object, const std::string& pointer) {
  // Past the first fault the rest of a huge file is not built: loading it would cost seconds.
  if (objects_ > SceneObject::kMostInOneFile) return false;
  // The count rises only for scene objects, because && skips the increment for components. The
  // object that reaches the limit is admitted; the next one faults and leaves the count above it,
  // so later calls return at the test above without another message.
  if (dynamic_cast<const SceneObject*>(&object) && ++objects_ > SceneObject::kMostInOneFile) {
    Fail(pointer,
         "more than " + std::to_string(SceneObject::kMostInOneFile) + " scene objects in one file");
    return false;
  }
  const TypeInfo* limited = object.GetType().LimitedBy();
  // A type's count starts at zero on first use. With a limit of 2, two objects pass, the third is
  // refused with a fault, and the fourth is refused silently, so each limited type gives one
  // message per file.
  if (!limited || ++limited_[limited] <= limited->mostPerFile) return true;
  if (limited_[limited] == limited->mostPerFile + 1)
    Fail(pointer, "more than " + std::to_string(limited->mostPerFile) + " " +
                      std::string(limited->name) + " components in one file");
  return false;
}

// --- Pass two: fields ----------------------------------------------------------------------------

void FileLoader::ReadFields() {
  // ids_ is complete by now, so a "#id" may name an object that comes later in the file.
  for (const Made& m : made_) {
    JsonFieldReader fields(*m.node, m.pointer, *this);
    if (auto* so = dynamic_cast<SceneObject*>(m.object)) {
      // These members were handled by the first pass and are not fields for Reflect to read.
      fields.Reserve({"id", "components", "children"});
      so->Reflect(fields);
      // The transform has no entry of its own in made_, so it is read here as a nested record of
      // its scene object.
      Transform& t = so->transform();
      fields.VisitRecord(
          "transform",
          RecordAccess{&t, [](void* r, FieldVisitor& v) { static_cast<Transform*>(r)->Reflect(v); },
                       "Transform"});
      fields.ReportUnknown("SceneObject");
    } else {
      fields.Reserve({"type", "id"});
      m.object->Reflect(fields);
      fields.ReportUnknown(m.object->GetType().name);
    }
  }
}

void FileLoader::CheckObjects() {
  // A separate loop, so that a check which looks at another object of the file finds that object's
  // fields already read.
  for (const Made& m : made_) {
    CheckAt check(*this, m.pointer);
    m.object->CheckAuthored(check);
  }
}

// --- References ----------------------------------------------------------------------------------

Result<Object*> FileLoader::Resolve(std::string_view reference, const TypeInfo& target) {
  using Found = Result<Object*>;
  // '#' names an object in this file and '@' another asset. An empty reference gets '\0' and so
  // falls into the fault below.
  const char sigil = reference.empty() ? '\0' : reference.front();
  if (sigil != '#' && sigil != '@') {
    return Found::Fail(
        "expected a reference (\"#id\", \"#id:Type\", \"@path\" or \"@path:Type\"), not " +
        AssetPath::Quote(reference));
  }
  std::string_view body = reference.substr(1);
  const TypeInfo* componentType = nullptr;
  // The last colon splits off the type: "#7:Type" gives the id "7" and the type "Type". An id that
  // itself contains a colon can therefore be named only with a type after it, as in "#a:b:Type".
  if (const auto colon = body.rfind(':'); colon != std::string_view::npos) {
    const std::string_view typeName = body.substr(colon + 1);
    componentType = TypeRegistry::Find(typeName);
    if (!componentType || !componentType->IsA(Component::StaticType()))
      return Found::Fail("unknown component type " + AssetPath::Quote(typeName) + " in " +
                         AssetPath::Quote(reference));
    body = body.substr(0, colon);
  }
  // `body` no longer has its type suffix, so body.size() + 1 below counts the sigil back in: for
  // "#7:Type" the name shown in messages is "#7".
  Found found = sigil == '#' ? ResolveLocal(body) : ResolveAsset(body);
  if (found && componentType)
    found = FirstComponent(*found.value, *componentType, reference.substr(0, body.size() + 1));
  if (!found) return found;
  // A template read into a scene-object field stands for its root object.
  if (auto* t = dynamic_cast<Template*>(found.value);
      t && !componentType && &target == &SceneObject::StaticType())
    found.value = t->root();
  // Applies to whatever was found, including a component picked by its type or a template's root,
  // so a caller may rely on the result being a `target`.
  if (!found.value->GetType().IsA(target))
    return Found::Fail(AssetPath::Quote(reference) + " is a " + TypeNameOf(*found.value) +
                       ", not a " + std::string(target.name));
  return found;
}

Result<Object*> FileLoader::ResolveLocal(std::string_view id) {
  const auto it = ids_.find(std::string(id));
  if (it == ids_.end())
    return Result<Object*>::Fail("no object has the id " + AssetPath::Quote(id) + " in this file");
  // The id can outlive its object; the handle then resolves to null, which becomes a fault instead
  // of a dangling pointer.
  Object* o = Object::Resolve(it->second.object);
  if (!o)
    return Result<Object*>::Fail("the object with the id " + AssetPath::Quote(id) + " is gone");
  return o;
}

Result<Object*> FileLoader::ResolveAsset(std::string_view path) {
  // May stay empty when the asset does not load; the message then only names the asset.
  std::string why;
  Object* asset = database_.Require(path, errors_, why);
  if (!asset)
    return Result<Object*>::Fail(why.empty() ? database_.DisplayName(path) + " did not load" : why);
  return asset;
}

Result<Object*> FileLoader::FirstComponent(Object& found, const TypeInfo& type,
                                           std::string_view name) {
  // The search starts from a scene object, a template's root, or the scene object that owns a
  // component. A reference whose id names a component can thus reach another component beside it.
  const SceneObject* so = dynamic_cast<SceneObject*>(&found);
  if (const auto* t = dynamic_cast<Template*>(&found)) so = t->root();
  if (const auto* c = dynamic_cast<Component*>(&found)) so = &c->sceneObject();
  if (!so)
    return Result<Object*>::Fail(AssetPath::Quote(name) + " is a " + TypeNameOf(found) +
                                 ", which has no components");
  // The first match in component order wins, and a derived type counts as a match. Children are
  // not searched.
  for (std::size_t i = 0; i < so->componentCount(); ++i)
    if (so->component(i).GetType().IsA(type)) return &so->component(i);
  return Result<Object*>::Fail(AssetPath::Quote(name) + " has no " + std::string(type.name));
}

}  // namespace Engine
