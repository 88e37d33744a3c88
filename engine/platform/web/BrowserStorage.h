#pragma once
#include <functional>
#include <string>

namespace Engine {

/// The data directory of the browser build: Emscripten's in-memory files, mounted over IndexedDB
/// (IDBFS), loaded once before the game starts and copied back after every frame that changed a
/// file (and when the page is hidden). Writes stay synchronous and atomic in memory; a copy
/// starts only once they are done, so a reload never finds a torn record. A copy that fails is
/// logged once and play goes on.
class BrowserStorage {
 public:
  /// Mounts `directory` and loads what IndexedDB keeps of it, then calls `ready` (also when the
  /// load failed: the game then starts from nothing, as on a first visit).
  static void Mount(const std::string& directory, std::function<void()> ready);
  /// Starts a copy to IndexedDB when a file changed since the last one (or queues one behind a
  /// copy under way).
  static void SyncIfChanged();
  /// Starts a copy now, changed or not (the page is being hidden or closed).
  static void SyncNow();
  /// Copies finished and failed so far, and whether one is under way or wanted.
  static int synced();
  static int failed();
  static bool busy();

  /// For the page's callbacks only.
  static void Loaded(bool failed);
  static void Synced(bool failed);
};

}  // namespace Engine
