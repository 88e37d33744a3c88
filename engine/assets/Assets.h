#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/assets/Font.h"
#include "engine/assets/Pcm.h"
#include "engine/assets/Picture.h"
#include "engine/assets/SceneRoots.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Status.h"
#include "engine/core/Template.h"

namespace Engine {

/// The asset database: data assets, templates and the scene, read from the JSON files under one
/// root folder (formats in engine/assets/FORMAT.md). Loaded assets are owned here until the root
/// changes or `UnloadAll`; callers keep the `Ref` handles the loads return, which read none once
/// the asset is unloaded. A load is all or nothing: on a fault it returns the messages (also logged
/// as errors) and leaves nothing loaded or alive. Types must be registered with `TypeRegistry`
/// before files that name them are loaded.
///
/// Start-up, e.g. in the player:
///   if (Engine::Status root = Engine::Assets::SetRoot(assetsDir); !root) ...
///   Engine::RegisterCoreTypes();  // and each module's Register...Types()
///   Engine::Result<Engine::SceneRoots> scene = Engine::Assets::LoadScene("scenes/Game");
class Assets {
 public:
  /// Sets the folder asset paths are relative to (default "assets"); unloads every asset. Fails,
  /// changing nothing, on an empty path or one that cannot be resolved.
  static Status SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  /// Unloads every asset; handles to them read none.
  static void UnloadAll();

  /// The data asset of type T (or derived) whose "name" is `name`, or whose path without
  /// extension is `name` ("defs/CoreDef"); loaded on first use. Fails when there is none, when
  /// several files carry that name, or when it is not a T.
  template <class T>
  static Result<Ref<T>> Load(std::string_view name) {
    static_assert(std::is_base_of_v<DataAsset, T>, "Load finds data assets; use LoadTemplate");
    Result<Ref<Object>> r = LoadData(name, T::StaticType());
    if (!r) return Result<Ref<T>>::Fail(std::move(r));
    return Ref<T>::FromHandle(r.value);
  }
  /// The template at `path` without extension ("templates/Coin"), loaded on first use.
  static Result<Ref<Template>> LoadTemplate(std::string_view path);
  /// The picture of the PNG file at `file` ("sprites/Coin.png", extension included), read as
  /// asset files are and decoded on first use; kept until the assets unload.
  static Result<std::shared_ptr<const Picture>> LoadPicture(std::string_view file);
  /// The sound of the WAV or Ogg Vorbis file at `file` ("sounds/theme.ogg"), likewise.
  static Result<std::shared_ptr<const Pcm>> LoadSound(std::string_view file);
  /// The TrueType or OpenType font at `file` ("fonts/DejaVuSans.ttf"), likewise.
  static Result<std::shared_ptr<const Font>> LoadFont(std::string_view file);
  /// Creates the objects of the scene file at `path` ("scenes/Game") as roots of the current scene.
  /// All of them are in the scene before Awake and OnEnable run on the active ones, in file order.
  static Result<SceneRoots> LoadScene(std::string_view path);

 private:
  static Result<Ref<Object>> LoadData(std::string_view name, const TypeInfo& type);
};

}  // namespace Engine
