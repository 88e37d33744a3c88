#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/persistence/RecordVisitor.h"

namespace Toolkit::Persistence {

/// How reading a record file ended.
enum class LoadStatus {
  Loaded,      ///< the record was read
  Missing,     ///< nothing is at the path
  Unreadable,  ///< its content cannot be a record: not parsed or not checked, too large, not a file
  NotRead,     ///< the file could not be read (permission, open files, I/O): it may well be fine
};

/// Stateless helpers for one JSON record file below the persistent data directory. Nothing here
/// throws: failures are logged and reported by the return value.
class PersitantDataUtils {
 public:
  /// The data directory, "/", then `subPath`, joined as plain text.
  static std::string GetFullPersitantPath(const std::string& subPath);
  /// Whether `name` can name a record: a plain file name, which keeps the record inside the data
  /// directory (no "/", not "." or "..", no NUL, at most 255 bytes).
  static bool IsPlainFileName(std::string_view name);

  /// Reads the record at `subPath` into a freshly constructed `T`. True with the record; false
  /// with a null record when there is no file, or, with the error logged, when it cannot be read
  /// or parsed (over 1 MiB, nesting deeper than 64, not UTF-8, not a JSON object, a value that
  /// does not fit its field, inconsistent dictionary lists).
  template <class T>
  static bool LoadData(const std::string& subPath, std::unique_ptr<T>& out) {
    out = std::make_unique<T>();
    if (Load(subPath, RecordOf(*out)) != LoadStatus::Loaded) out.reset();
    return out != nullptr;
  }
  /// Reads the record at `subPath` into a freshly constructed `T`, then moves it into `into`;
  /// `into` is left alone unless the result is `Loaded`. Errors are logged as by `LoadData`.
  template <class T>
  [[nodiscard]] static LoadStatus Read(const std::string& subPath, T& into) {
    T fresh;
    const LoadStatus status = Load(subPath, RecordOf(fresh));
    if (status == LoadStatus::Loaded) into = std::move(fresh);
    return status;
  }
  /// Writes the record as compact JSON, atomically: a crash leaves the old or the new file whole.
  /// Returns once it is on disk. A failure is logged; the record is not changed.
  template <class T>
  static void SaveData(const std::string& subPath, T& obj) {
    QueueSave(subPath, obj);
    FlushSaves();
  }
  /// As `SaveData`, but returns once the record is serialised: the run's writer
  /// (`Engine::Storage::Writer`) replaces the file off this thread. A later save of the same file
  /// overtakes one not yet begun.
  template <class T>
  static void QueueSave(const std::string& subPath, T& obj) {
    Save(subPath, RecordOf(obj));
  }
  /// Returns once every record queued is on disk.
  static void FlushSaves();
  /// Deletes the record file if there is one.
  static void RemoveData(const std::string& subPath);

  /// Whether anything is at `subPath` (a file that may be unreadable, a directory...).
  static bool Exists(const std::string& subPath);
  /// Moves whatever is at `subPath` aside to "<full path>.unreadable-<UTC time>" (a counter is
  /// added rather than replace an earlier one) and logs the new name. True when nothing is left
  /// at `subPath` to be overwritten; false, with the error logged, when it could not be moved.
  static bool SetAside(const std::string& subPath);

 private:
  static LoadStatus Load(const std::string& subPath, const Engine::RecordAccess& record);
  static void Save(const std::string& subPath, const Engine::RecordAccess& record);
};

}  // namespace Toolkit::Persistence
