#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace Engine {

class AtomicWriter;

/// The application's persistent data directory and whole-file text operations on it. Every
/// operation reports failure as a value whose `code` is the system's errno, and whose text says
/// what failed with the path; none throws.
class Storage {
 public:
  /// The directory the platform gives the application: `$XDG_DATA_HOME/airturn` when that
  /// variable holds an absolute path, else `$HOME/.local/share/airturn`.
  static std::string PlatformDataDirectory();
  /// The directory in use (the one set by `SetDataDirectory`, else the platform's), created with
  /// its parents when missing.
  static std::string DataDirectory();
  /// Uses `directory` from now on (the player's --data-dir, tests); empty restores the platform's.
  static void SetDataDirectory(std::string directory);

  /// Takes an exclusive lock on "instance.lock" in the data directory and holds it for the rest
  /// of the run (until the data directory changes), so that two running copies of the game never
  /// write the same files. Succeeds at once when this process holds it already; EWOULDBLOCK when
  /// another process does. Never waits; refuses a lock file that is not a regular file.
  static Status LockDataDirectory();

  /// Whether a read takes a symbolic link at the last part of its path. The files of the data
  /// directory never do: a link planted there could make the game read anything its user can.
  enum class Links { Follow, Refuse };
  /// Reads a whole regular file into `text`. ENOENT when nothing is there; ELOOP when `links`
  /// refuses the link there; EFBIG, without reading it, when it holds more than `maxBytes`; never
  /// blocks on a pipe or device.
  static Status ReadText(const std::string& path, std::size_t maxBytes, std::string& text,
                         Links links = Links::Follow);
  /// Replaces the file with `text` so that a crash at any moment leaves either the old or the new
  /// content: writes `path` + ".tmp", syncs it, renames it over `path`, then syncs the directory.
  static Status WriteTextAtomic(const std::string& path, std::string_view text);
  /// The run's writer of whole files off the game thread (`AtomicWriter`): on a thread of its
  /// own unless `SetBackgroundWrites(false)` was called first. The end of the run flushes it.
  static AtomicWriter& Writer();
  /// Whether the run's writer has a thread (the default) or writes before returning, for hosts
  /// without threads. Flushes a writer already made in the other mode.
  static void SetBackgroundWrites(bool background);
  /// Renames `from` to `to`, failing with EEXIST rather than replacing anything at `to`.
  static Status MoveNoReplace(const std::string& from, const std::string& to);
  /// Deletes the file; ENOENT when there was none.
  static Status Remove(const std::string& path);
  /// Whether anything (file, directory, link) is at `path`.
  static bool Exists(const std::string& path);

  /// Called after each file that WriteTextAtomic, MoveNoReplace or Remove changed: the browser
  /// keeps the directory in memory and copies it to lasting storage when told. Null: none. Kept
  /// for the process (it is the platform's file system, not a run's), and called on the thread
  /// that changed the file.
  using ChangeListener = void (*)();
  static void SetChangeListener(ChangeListener listener);
};

}  // namespace Engine
