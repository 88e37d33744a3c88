/*
 * Keeps the browser's in-memory data directory backed by IndexedDB. Mounting starts an
 * asynchronous load that ends in the ready callback; afterwards file changes only set a flag, and
 * a later sync call copies everything out. Both JavaScript helpers report back through the
 * exported C functions at the end, and one shared state ensures that a single copy runs at a time.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace Engine {
namespace {

struct SyncState {
  std::function<void()> ready;
  bool changed = false;  // a file changed since the last copy began
  bool running = false;  // a copy is under way
  bool again = false;    // another is wanted once it ends
  bool loggedFailure = false;
  int synced = 0;
  int failed = 0;
};

SyncState& Sync() {
  static SyncState s;
  return s;
}

void MarkChanged() { Sync().changed = true; }

// clang-format off
EM_JS(void, AirturnMountIdbfs, (const char* directory), {
  const path = UTF8ToString(directory);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, (err) => { if (err) console.warn('airturn: IndexedDB load failed', err); _AirturnStorageLoaded(err ? 1 : 0); });
});

EM_JS(void, AirturnSyncIdbfs, (), {
  FS.syncfs(false, (err) => { if (err) console.warn('airturn: IndexedDB save failed', err); _AirturnStorageSynced(err ? 1 : 0); });
});
// clang-format on

}  // namespace

void BrowserStorage::Mount(const std::string& directory, std::function<void()> ready) {
  // Stored before the mount starts, since the load's completion looks for it here.
  Sync().ready = std::move(ready);
  Storage::SetChangeListener(MarkChanged);
  AirturnMountIdbfs(directory.c_str());
}

void BrowserStorage::Loaded(bool failed) {
  if (failed) Log::Warning("storage: IndexedDB could not be read; starting from a fresh record");
  // Runs after a failed load too, so startup continues with whatever the directory holds.
  if (auto ready = std::move(Sync().ready)) ready();
}

void BrowserStorage::SyncIfChanged() {
  if (Sync().changed) SyncNow();
}

void BrowserStorage::SyncNow() {
  SyncState& s = Sync();
  if (s.running) {
    // However many requests arrive during a copy, they collapse into one further copy.
    s.again = true;
    return;
  }
  // Cleared before the copy starts, so that a file changed while it runs sets the flag again and
  // is picked up later.
  s.changed = false;
  s.running = true;
  AirturnSyncIdbfs();
}

void BrowserStorage::Synced(bool failed) {
  SyncState& s = Sync();
  // Must precede the SyncNow below, which would otherwise only queue itself again.
  s.running = false;
  if (failed) {
    ++s.failed;
    if (!s.loggedFailure)
      Log::Error(
          "storage: progress could not be copied to IndexedDB; play goes on, and it is "
          "tried again after the next save");
    s.loggedFailure = true;
  } else {
    ++s.synced;
  }
  if (s.again) {
    s.again = false;
    SyncNow();
  }
}

int BrowserStorage::synced() { return Sync().synced; }
int BrowserStorage::failed() { return Sync().failed; }
// Also true for a change that no copy has started on yet.
bool BrowserStorage::busy() { return Sync().running || Sync().again || Sync().changed; }

}  // namespace Engine

extern "C" {
EMSCRIPTEN_KEEPALIVE void AirturnStorageLoaded(int failed) {
  Engine::BrowserStorage::Loaded(failed != 0);
}
EMSCRIPTEN_KEEPALIVE void AirturnStorageSynced(int failed) {
  Engine::BrowserStorage::Synced(failed != 0);
}
}
