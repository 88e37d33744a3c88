#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/AssetTypes.h"
#include "tests/support/TestSupport.h"

namespace Airturn::Test {

/// An empty asset root ("assets" in a temporary directory) with the test types registered.
class AssetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAssetTestTypes();
    ASSERT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
  }
  void TearDown() override { Engine::Assets::UnloadAll(); }
  /// Writes an asset file; `path` is relative to the asset root.
  void Write(const std::string& path, const std::string& json) const {
    dir.Write("assets/" + path, json);
  }

  TempDir dir;
  Engine::LogCapture log;
};

}  // namespace Airturn::Test
