#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Status.h"

namespace Airturn {

/// Where the player looks for its assets when `--assets` is not given.
struct AssetSearch {
  std::filesystem::path workingDirectory = ".";
  std::filesystem::path executableFolder;  ///< empty: not known
};

/// Beside the executable, where an install puts the assets (`cmake --install` follows it).
inline constexpr const char* kInstalledAssets = "../share/airturn/assets";

/// The asset folder: `given` as it is when set (its own errors then name it); else the first
/// folder that exists of `assets` in the working directory, `assets` beside the executable and
/// `kInstalledAssets` from there. Fails naming every place looked at.
Engine::Result<std::filesystem::path> FindAssetFolder(const std::optional<std::string>& given,
                                                      const AssetSearch& where);

}  // namespace Airturn
