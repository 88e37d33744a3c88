#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/detail/JsonFile.h"
#include "engine/assets/detail/LoadErrors.h"
#include "engine/assets/detail/ReadContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace Engine {

class AssetDatabase;

/// Builds the objects of one asset file in two passes: the first makes every scene object and
/// component and notes the ids, so that a reference may name an object further down the file; the
/// second reads the fields. Whatever it returns is complete; on any fault it returns nothing and
/// the objects it made are gone.
class FileLoader final : public ReadContext {
 public:
  /// `file` is the file as messages name it; `stem` the default name of a data asset or template.
  FileLoader(AssetDatabase& database, std::string file, std::string stem, LoadErrors& errors);

  /// {"type": "CoreDef", "name": ..., fields}
  std::unique_ptr<Object> LoadDataAsset(const Json& root);
  /// One scene object with its transform, components and children.
  std::unique_ptr<Template> LoadTemplate(const Json& root);
  /// {"objects": [scene objects]}; the roots are returned outside the scene, not yet awake.
  std::vector<std::unique_ptr<SceneObject>> LoadScene(const Json& root);

  /// Hands an object's deferred work (`AuthoringCheck::Later`) to the database, its faults to be
  /// reported at `pointer` of this file.
  void Later(const std::string& pointer, std::function<Status()> work);

  Result<Object*> Resolve(std::string_view reference, const TypeInfo& target) override;
  void Fail(const std::string& pointer, const std::string& message) override;
  std::size_t FaultCount() const override { return errors_.count(); }

 private:
  // An object made by the first pass, waiting for its fields. The loader owns the trees it builds
  // until it returns, so the pointer stays valid.
  struct Made {
    const Json* node;
    std::string pointer;
    Object* object;
  };
  struct Id {
    HandleBase object;
    std::string pointer;
  };

  std::unique_ptr<SceneObject> BuildRoot(const Json& node, const std::string& pointer);
  void Build(const Json& node, const std::string& pointer, SceneObject& object);
  void BuildComponent(const Json& node, const std::string& pointer, SceneObject& owner);
  /// An object of the type named by the node's "type", which must be a `base`.
  std::unique_ptr<Object> Make(const Json& node, const std::string& pointer, const TypeInfo& base,
                               std::string_view kind);
  void DefineId(const Json& node, const std::string& pointer, const Object& object);
  /// False, with a fault at `pointer`, once the file holds more of `object`'s kind than allowed.
  bool Admit(const Object& object, const std::string& pointer);
  void ReadFields();
  /// Pass three, on a file whose fields all read: each object's own checks (`CheckAuthored`).
  void CheckObjects();

  Result<Object*> ResolveLocal(std::string_view id);
  Result<Object*> ResolveAsset(std::string_view path);
  static Result<Object*> FirstComponent(Object& found, const TypeInfo& type, std::string_view name);

  AssetDatabase& database_;
  std::string file_;
  std::string stem_;
  LoadErrors& errors_;
  std::unordered_map<std::string, Id> ids_;
  std::vector<Made> made_;
  std::size_t objects_ = 0;                                   // scene objects built so far
  std::unordered_map<const TypeInfo*, std::size_t> limited_;  // objects per limited type
};

}  // namespace Engine
