// The version record: its formats and how it is found.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestSupport.h"
#include "toolkit/services/ServicesTypes.h"
#include "toolkit/services/VersionUtils.h"

namespace Airturn::Test {
namespace {

using Engine::LogLevel;
using Toolkit::VersionData;
using Toolkit::VersionUtils;

TEST(VersionData, FormatsDefaultsAndAFullRecord) {
  VersionData defaults;
  // The code is major * 1000000 + minor * 1000 + build: the defaults 0, 1, 1 give 1001, and 1, 4,
  // 2 below give 1004002.
  EXPECT_EQ(defaults.GetVersionCode(), 1001);
  EXPECT_EQ(defaults.GetVersionName(), "0.1");
  EXPECT_EQ(defaults.GetVersionLongName(), "0.1.1");
  EXPECT_EQ(defaults.GetSourceVersion(), "local-unknown");
  // Long name, cloud build number and source version joined by dashes; the source version is
  // itself branch and commit, here local and unknown.
  EXPECT_EQ(defaults.GetFullDebugVersion(), "0.1.1-0-local-unknown");

  VersionData v;
  v.VersionMajor = 1;
  v.VersionMinor = 4;
  v.VersionBuild = 2;
  v.CloudBuildNumber = 37;
  v.Branch = "main";
  v.CommitId = "a1b2";
  EXPECT_EQ(v.GetVersionCode(), 1004002);
  EXPECT_EQ(v.GetVersionName(), "1.4");
  EXPECT_EQ(v.GetVersionLongName(), "1.4.2");
  EXPECT_EQ(v.GetSourceVersion(), "main-a1b2");
  EXPECT_EQ(v.GetFullDebugVersion(), "1.4.2-37-main-a1b2");
}

TEST(VersionData, CodeWrapsIn32Bits) {
  VersionData v;
  v.VersionMajor = 2148;  // 2148000000 > INT32_MAX
  v.VersionMinor = 0;
  v.VersionBuild = 0;
  // Reduced modulo 2^32, the value becomes 2148000000 - 4294967296 = -2146967296, so the code
  // turns negative rather than being clamped.
  EXPECT_EQ(v.GetVersionCode(), static_cast<int32_t>(2148000000u));
}

TEST(VersionUtils, LoadsTheRecordNamedVersionOrNothing) {
  Toolkit::RegisterServicesTypes();
  TempDir dir;
  dir.Write("Version.json",
            R"({"type": "VersionData", "name": "Version", "VersionMajor": 2, "VersionMinor": 3,
                "VersionBuild": 4, "Branch": "main", "CommitId": "abc"})");
  // The asset root is shared static state, hence the reset to assets at the end of the test.
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path()));
  const VersionData* v = VersionUtils::GetVersionData();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetFullDebugVersion(), "2.3.4-0-main-abc");

  TempDir empty;
  ASSERT_TRUE(Engine::Assets::SetRoot(empty.path()));
  Engine::LogCapture log;
  // Null although a record loaded a moment ago: the lookup follows the current root and does not
  // serve the earlier result.
  EXPECT_EQ(VersionUtils::GetVersionData(), nullptr);
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Engine::Assets::SetRoot("assets"));
}

TEST(VersionUtils, SavingOutsideTheAuthoringToolOnlyLogs) {
  Engine::LogCapture log;
  VersionUtils::SaveVersionData(VersionData{});
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "SaveVersionData should be called only in editor (nothing done outside editor)"),
      1u);
}

TEST(VersionUtils, TheBuildWritesTheProjectVersionAndRevision) {
  Toolkit::RegisterServicesTypes();
  ASSERT_TRUE(Engine::Assets::SetRoot(SourceDir() / "assets"));
  const VersionData* v = VersionUtils::GetVersionData();
  ASSERT_NE(v, nullptr);
  // Compares the record under the source tree's assets with the version compiled into the test, so
  // a stale record fails here.
  EXPECT_EQ(v->GetVersionLongName(), AIRTURN_VERSION);
  // Branch and commit differ from one checkout to the next, so only their presence can be checked.
  EXPECT_FALSE(v->Branch.empty());
  EXPECT_FALSE(v->CommitId.empty());
  EXPECT_TRUE(Engine::Assets::SetRoot("assets"));
}

}  // namespace
}  // namespace Airturn::Test
