/*
 * Checks that a controller fills and stores a new record when it finds none, and reads a stored
 * record back without filling it again. ProgressController counts its fills, so the test can tell
 * a fresh record from a loaded one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Storage.h"
#include "tests/support/TestSupport.h"
#include "toolkit/persistence/SavedDataController.h"

namespace Toolkit::Persistence {
namespace {

using Airturn::Test::Slurp;

struct Progress {
  int64_t stars = 0;
  void Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "stars", stars); }
};

class ProgressController final : public SavedDataController<Progress> {
  AIRTURN_OBJECT(ProgressController, SavedDataController<Progress>)
 public:
  int fills = 0;

 protected:
  void FillInitialData(Progress& initial) override {
    ++fills;
    initial.stars = 3;
  }
};

TEST(SavedDataController, FreshRecordsGoThroughFillInitialData) {
  Airturn::Test::TempDir dir;
  Engine::Storage::SetDataDirectory(dir.path().string());
  Engine::LogCapture log;
  auto root = Engine::SceneObject::CreateDetached("records");
  auto& c = root->AddComponent<ProgressController>();
  c.dataPath = "progress.json";

  EXPECT_EQ(c.SavedData().stars, 3);
  EXPECT_EQ(Slurp(dir.path() / "progress.json"), R"({"stars":3})");
  c.ResetData();
  // The first SavedData() call made one fill and ResetData() the other.
  EXPECT_EQ(c.fills, 2);

  // A stored record is used as it is.
  dir.Write("progress.json", R"({"stars":8})");
  // Setting null drops the record held in memory, so the next SavedData() goes back to the file
  // and finds 8 stars instead of 3.
  c.SetSavedData(nullptr);
  EXPECT_EQ(c.SavedData().stars, 8);
  EXPECT_EQ(c.fills, 2);
  Engine::Storage::SetDataDirectory("");
}

}  // namespace
}  // namespace Toolkit::Persistence
