#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Storage.h"
#include "game/data/SavedDataController.h"
#include "tests/support/TestSupport.h"

namespace Game::Test {

using Airturn::Test::Slurp;

/// The two lines the record format documents, with the daily part a record written before it
/// lacks.
inline constexpr const char* kExampleRecord =
    R"({"inventory":{"keys":[{"type":11,"id":""},{"type":10,"id":""},{"type":0,"id":""}],)"
    R"("values":[3,920,250]},"vibrationEnabled":true,"audioEnabled":false,)"
    R"("daily":{"date":"","score":0,"milliseconds":0,"won":false}})";
inline constexpr const char* kFreshRecord =
    R"({"inventory":{"keys":[],"values":[]},"vibrationEnabled":true,"audioEnabled":true,)"
    R"("daily":{"date":"","score":0,"milliseconds":0,"won":false}})";

/// A data directory of its own, the log captured, and controllers made on demand.
class RecordFixture {
 public:
  RecordFixture() { Engine::Storage::SetDataDirectory(dir.path().string()); }
  ~RecordFixture() { Engine::Storage::SetDataDirectory(""); }

  /// A new controller, as at a new start of the game.
  SavedDataController& NewController(const std::string& dataPath = "record.json") {
    auto& c = holder_->AddComponent<SavedDataController>();
    c.dataPath = dataPath;
    c.onStoredPlayerDataUpdated.AddListener([this] { ++notifications; });
    return c;
  }
  std::filesystem::path Path(const std::string& name = "record.json") const {
    return dir.path() / name;
  }
  /// The names in the data directory, sorted, but for the run's lock file.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != "instance.lock") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  /// The files kept aside for `name`.
  std::vector<std::string> KeptAside(const std::string& name = "record.json") const {
    std::vector<std::string> kept;
    for (const std::string& n : Names())
      if (n.rfind(name + ".unreadable-", 0) == 0) kept.push_back(n);
    return kept;
  }

  Airturn::Test::TempDir dir;
  Engine::LogCapture log;
  int notifications = 0;

 private:
  std::unique_ptr<Engine::SceneObject> holder_ = Engine::SceneObject::CreateDetached("records");
};

}  // namespace Game::Test
