// Where the player finds its assets without --assets: the working directory first, then beside
// the executable, then where an install puts them; real folders in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Airturn::AssetSearch;
using Airturn::FindAssetFolder;

// Paths for one search under a temporary directory of its own. Only work and bin are made on disk;
// the three asset folders are just names until a test creates them. dir must stay declared first,
// as the other members are initialised from it in declaration order.
struct AssetLayout {
  Airturn::Test::TempDir dir;
  fs::path work = dir.path() / "work";
  fs::path bin = dir.path() / "prefix/bin";
  fs::path inWork = work / "assets";
  fs::path besideBin = bin / "assets";
  fs::path installed = dir.path() / "prefix/share/airturn/assets";

  AssetLayout() {
    fs::create_directories(work);
    fs::create_directories(bin);
  }
  AssetSearch Search() const { return {work, bin}; }
};

TEST(AssetFolder, TheFirstPlaceThatHoldsAFolderWinsInOrder) {
  struct Case {
    const char* what;
    // Pointers to members let the table name folders before any layout exists; each case applies
    // them to its own fresh layout, so no folder carries over.
    std::vector<fs::path AssetLayout::*> made;
    fs::path AssetLayout::*expected;
  };
  const std::vector<Case> cases = {
      {"all three",
       {&AssetLayout::inWork, &AssetLayout::besideBin, &AssetLayout::installed},
       &AssetLayout::inWork},
      {"beside and installed",
       {&AssetLayout::besideBin, &AssetLayout::installed},
       &AssetLayout::besideBin},
      {"only installed", {&AssetLayout::installed}, &AssetLayout::installed},
  };
  for (const Case& c : cases) {
    AssetLayout layout;
    for (auto folder : c.made) fs::create_directories(layout.*folder);
    const auto found = FindAssetFolder(std::nullopt, layout.Search());
    ASSERT_TRUE(found) << c.what << ": " << found.error;
    // Compares what is on disk, not spelling: prefix/bin/../share/airturn/assets would match
    // prefix/share/airturn/assets. Both paths must exist.
    EXPECT_TRUE(fs::equivalent(found.value, layout.*c.expected)) << c.what << ": " << found.value;
  }
}

TEST(AssetFolder, TheFlagIsTakenAsGivenEvenWhereOtherFoldersExist) {
  AssetLayout layout;
  fs::create_directories(layout.inWork);
  // elsewhere/assets is never created, so success means a given folder is not checked for
  // existence; inWork exists and would win a search.
  for (const char* given : {"elsewhere/assets", ""}) {
    const auto found = FindAssetFolder(given, layout.Search());
    ASSERT_TRUE(found) << found.error;
    EXPECT_EQ(found.value, fs::path(given));
  }
}

TEST(AssetFolder, AFileIsNoFolderAndAFailureNamesEveryPlaceLookedAt) {
  AssetLayout layout;
  // A plain file takes the first candidate's name and the other two are absent, so a bare
  // existence check would wrongly succeed here.
  layout.dir.Write("work/assets", "not a folder");
  auto found = FindAssetFolder(std::nullopt, layout.Search());
  ASSERT_FALSE(found);
  for (const fs::path& place : {layout.inWork, layout.besideBin, layout.installed})
    EXPECT_NE(found.error.find(place.string()), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("--assets DIR"), std::string::npos) << found.error;

  // Without an executable's folder, only the working directory is looked at.
  found = FindAssetFolder(std::nullopt, {layout.work, {}});
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error.find(layout.besideBin.string()), std::string::npos) << found.error;
}

}  // namespace
