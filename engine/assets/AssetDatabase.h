#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/assets/Font.h"
#include "engine/assets/Pcm.h"
#include "engine/assets/Picture.h"
#include "engine/assets/SceneRoots.h"
#include "engine/assets/detail/AssetNameIndex.h"
#include "engine/assets/detail/JsonFile.h"
#include "engine/assets/detail/LoadErrors.h"
#include "engine/core/Status.h"
#include "engine/core/Template.h"

namespace Engine {

/// The assets loaded from one asset root and the rules every load follows: referenced assets are
/// loaded on demand, a cycle of references is refused, and a load is all or nothing (the assets a
/// failed load brought in are unloaded again). `Assets` is its public face.
class AssetDatabase {
 public:
  static constexpr std::size_t kMaxReferenceDepth = 32;

  AssetDatabase();
  ~AssetDatabase();

  /// Sets the root folder and unloads everything. Fails, changing nothing, on an empty path or
  /// one that cannot be made absolute (the working directory is gone).
  Status SetRoot(std::filesystem::path root);
  /// Back to the default root, "assets", with nothing loaded.
  void Reset();
  const std::filesystem::path& root() const { return root_; }
  void UnloadAll();

  Result<Ref<Object>> LoadData(std::string_view name, const TypeInfo& type);
  Result<Ref<Template>> LoadTemplate(std::string_view path);
  Result<SceneRoots> LoadScene(std::string_view path);

  /// The asset (data asset or template) at `path`, loaded now if needed, for a reference from the
  /// file being loaded. Null when it cannot be had: its faults are then in `errors`, or `why` says
  /// what is wrong with the reference itself (a bad path, a cycle).
  Object* Require(std::string_view path, LoadErrors& errors, std::string& why);

  /// The picture of the PNG file at `file` ("sprites/Coin.png"), decoded on first use and kept
  /// until the assets unload.
  Result<std::shared_ptr<const Picture>> LoadPicture(std::string_view file);
  /// The sound of the WAV or Ogg Vorbis file at `file`, decoded on first use and kept likewise.
  Result<std::shared_ptr<const Pcm>> LoadSound(std::string_view file);
  /// The TrueType or OpenType font file at `file` ("fonts/DejaVuSans.ttf"), likewise.
  Result<std::shared_ptr<const Font>> LoadFont(std::string_view file);

  /// Starts `work` on a worker thread. The load open now waits for it before it ends, and its
  /// fault fails that load at `pointer` (followed by the fault's own member) of `file`.
  void Later(std::string file, std::string pointer, std::function<Status()> work);

  /// The file of `path` as messages name it: "assets/templates/Coin.json".
  std::string DisplayName(std::string_view path) const;

 private:
  std::filesystem::path FileOf(std::string_view path) const;
  /// The bytes of `file` (a path under the root with its extension), at most its format's cap;
  /// refused when its real path (links resolved) leaves the root or it is not a regular file.
  Result<std::string> ReadFile(std::string_view file) const;
  /// The data asset, template or scene at `path`, parsed.
  Result<Json> ReadJson(std::string_view path) const;
  template <class T, class Decode>
  Result<std::shared_ptr<const T>> Decoded(
      std::unordered_map<std::string, std::shared_ptr<const T>>& cache, std::string_view file,
      AssetFile::Kind kind, const char* expected, Decode decode);
  std::unique_ptr<Object> LoadFile(const std::string& path, LoadErrors& errors);
  Object* RequireAs(std::string_view path, const TypeInfo& type, LoadErrors& errors);
  std::string FindByName(std::string_view name, std::string& why);

  struct Job {
    std::string file;
    std::string pointer;
    std::future<Status> done;
  };

  // A top-level load opens a transaction; what it added is kept only if it ends without fault,
  // its jobs included.
  std::size_t Begin();
  bool End(std::size_t mark, LoadErrors& errors);
  template <class T>
  Result<Ref<T>> Finish(std::size_t mark, LoadErrors& errors, const Object* asset);

  std::filesystem::path root_;
  std::string rootName_;
  std::unordered_map<std::string, std::unique_ptr<Object>> loaded_;
  std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures_;  // by file
  std::unordered_map<std::string, std::shared_ptr<const Pcm>> sounds_;        // by file
  std::unordered_map<std::string, std::shared_ptr<const Font>> fonts_;        // by file
  std::vector<std::string> added_;          // by the open transactions, in load order
  std::vector<std::string> loading_;        // the chain of files being loaded
  std::unordered_set<std::string> failed_;  // during the open transaction
  std::vector<Job> jobs_;                   // started by the open transactions
  std::vector<std::size_t> firstJobs_;      // of each open transaction
  int open_ = 0;
  AssetNameIndex names_;
};

}  // namespace Engine
