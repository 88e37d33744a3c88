/*
 * Maps asset names to file paths by walking the asset root once. The first Find runs Build, and
 * later ones answer from the map, whatever `root` they pass, until Clear makes the next Find scan
 * again.
 */
#include "engine/assets/detail/AssetNameIndex.h"

#include <algorithm>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/detail/JsonFile.h"

namespace Engine {

void AssetNameIndex::Clear() {
  built_ = false;
  paths_.clear();
}

const std::vector<std::string>& AssetNameIndex::Find(const std::filesystem::path& root,
                                                     std::string_view name) {
  // Find returns a reference, so a missing name needs an empty list that outlives the call.
  static const std::vector<std::string> none;
  if (!built_) Build(root);
  const auto it = paths_.find(std::string(name));
  return it == paths_.end() ? none : it->second;
}

void AssetNameIndex::Build(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  // Set before the scan, so a root that cannot be opened is not tried again on each look-up.
  built_ = true;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // With `root` as "assets", "assets/items/sword.json" becomes "items/sword".
    std::string path =
        fs::path(it->path()).replace_extension().lexically_relative(root).generic_string();
    if (!AssetPath::IsValid(path)) continue;
    // Files that do not parse are not indexed; loading them by path reports why.
    const Result<std::string> text = AssetFile::Read(it->path(), JsonFile::kMaxBytes);
    const Result<Json> read = text ? JsonFile::Parse(text.value) : Result<Json>::Fail(text);
    const Json& json = read.value;
    if (!read || !json.is_object() || !json.contains("type")) continue;
    const auto name = json.find("name");
    const bool named =
        name != json.end() && name->is_string() && !name->get_ref<const std::string&>().empty();
    // An asset without a usable name goes by its file's stem; files sharing a name collect in one
    // list.
    paths_[named ? name->get<std::string>() : it->path().stem().string()].push_back(
        std::move(path));
  }
  // Directory order is unspecified, so sorting keeps results repeatable.
  for (auto& [name, paths] : paths_) std::sort(paths.begin(), paths.end());
}

}  // namespace Engine
