#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// Which files of the asset root hold a data asset of a given name, found by reading every file
/// once, on the first look-up by name.
class AssetNameIndex {
 public:
  void Clear();
  /// The paths (without extension, sorted) of the data assets named `name` under `root`.
  const std::vector<std::string>& Find(const std::filesystem::path& root, std::string_view name);

 private:
  void Build(const std::filesystem::path& root);

  bool built_ = false;
  std::unordered_map<std::string, std::vector<std::string>> paths_;
};

}  // namespace Engine
