/*
 * Tries candidate folders in a fixed order and returns the first that is a directory, gathering
 * each path it rejects so that a failure can list them.
 */
#include "app/AssetFolder.h"

#include <system_error>
#include <vector>

namespace Airturn {

Engine::Result<std::filesystem::path> FindAssetFolder(const std::optional<std::string>& given,
                                                      const AssetSearch& where) {
  if (given) return std::filesystem::path(*given);
  std::vector<std::filesystem::path> candidates{where.workingDirectory / "assets"};
  if (!where.executableFolder.empty()) {
    candidates.push_back(where.executableFolder / "assets");
    // Normalised as text, without touching the disk: /opt/bin becomes /opt/share/airturn/assets.
    candidates.push_back((where.executableFolder / kInstalledAssets).lexically_normal());
  }
  std::string looked;
  for (const std::filesystem::path& candidate : candidates) {
    // With an error_code the test does not throw, so a candidate that cannot be examined counts as
    // missing and the search goes on.
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error)) return candidate;
    looked += (looked.empty() ? "" : ", ") + candidate.string();
  }
  return Engine::Result<std::filesystem::path>::Fail("cannot find the asset folder (looked in " +
                                                     looked + "); give one with --assets DIR");
}

}  // namespace Airturn
