/*
 * Forwards the static asset calls to one process-wide AssetDatabase, built on first use, so all
 * callers share the same root and the same loaded assets.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/RunState.h"

namespace Engine {
namespace {

AssetDatabase& Database() {
  static AssetDatabase database;
  // Stands outside the static's initialiser, so it runs on each call and not just the first. The
  // callback captures nothing: it reaches the database through this function, and so registers
  // again when it runs.
  RunState::Register([] { Database().Reset(); });
  return database;
}

}  // namespace

Status Assets::SetRoot(std::filesystem::path root) { return Database().SetRoot(std::move(root)); }

const std::filesystem::path& Assets::Root() { return Database().root(); }

void Assets::UnloadAll() { Database().UnloadAll(); }

Result<Ref<Object>> Assets::LoadData(std::string_view name, const TypeInfo& type) {
  return Database().LoadData(name, type);
}

Result<Ref<Template>> Assets::LoadTemplate(std::string_view path) {
  return Database().LoadTemplate(path);
}

Result<std::shared_ptr<const Picture>> Assets::LoadPicture(std::string_view file) {
  return Database().LoadPicture(file);
}

Result<std::shared_ptr<const Pcm>> Assets::LoadSound(std::string_view file) {
  return Database().LoadSound(file);
}

Result<std::shared_ptr<const Font>> Assets::LoadFont(std::string_view file) {
  return Database().LoadFont(file);
}

Result<SceneRoots> Assets::LoadScene(std::string_view path) { return Database().LoadScene(path); }

}  // namespace Engine
