#pragma once
#include <cerrno>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"
#include "engine/platform/Storage.h"
#include "toolkit/persistence/PersitantDataUtils.h"

namespace Toolkit::Persistence {

/// Owns the game's one persisted record of type `T` (a plain record with a no-argument
/// constructor): loads it from `dataPath` on first use, makes a fresh one when the file is
/// missing or unreadable, and rewrites the whole file after `SaveData()`.
///
/// Inside a frame the saves of the frame make one write, at its end: the record is serialised
/// there, on the game thread, and the file is replaced by the run's writer off it. Outside a
/// frame, and at a pause, a loss of focus, the quit and the controller's end, whatever is pending
/// is written and waited for.
///
/// The record object lives as long as the controller: loading, resetting and the setter change
/// it in place, so a reference taken once stays valid.
///
/// Progress on disk is never lost:
/// - An unreadable file (its content is not a record) is moved aside before anything is written;
///   while it cannot be moved, saves are skipped (each one tries the move again).
/// - A file that could not be read at all (permission, too many open files, an I/O error) is
///   left alone: play goes on with a fresh record in memory, and each save reads the file again
///   first; once it reads, the stored record replaces the one in memory and nothing is written.
/// - Another running copy of the game holding the data directory's lock makes this one play
///   without saving for the whole run: the other copy's progress would otherwise be rolled back.
/// - `dataPath` must be a plain file name (checked when the asset loads); with any other value
///   nothing is read or written.
template <class T>
class SavedDataController : public Engine::Behaviour {
  AIRTURN_OBJECT(SavedDataController<T>, Engine::Behaviour)

 public:
  /// Raised before every write of the record.
  Engine::EventList<> onStoredPlayerDataUpdated;
  /// The record file's name, in the persistent data directory.
  std::string dataPath;

  /// The record, loaded (or made fresh) on first access.
  T& SavedData() {
    if (!loaded_) LoadData();
    return record_;
  }
  /// Replaces the record's content without writing; null makes the next access load again.
  void SetSavedData(std::unique_ptr<T> data) {
    loaded_ = data != nullptr;
    if (data) record_ = std::move(*data);
  }

  /// Loads the stored record unless one is loaded already. When there is none, or it cannot be
  /// read, the record becomes a fresh one from `GetInitialData()`, saved at once when that is safe.
  T& LoadData() {
    if (loaded_) return record_;
    loaded_ = true;
    if (!PathUsable()) return record_ = std::move(*GetInitialData());
    const LoadStatus status = PersitantDataUtils::Read(dataPath, record_);
    if (status == LoadStatus::Loaded) return record_;
    disk_ = status == LoadStatus::Unreadable ? Disk::UnreadableInPlace
            : status == LoadStatus::NotRead  ? Disk::NotRead
                                             : Disk::Ready;
    record_ = std::move(*GetInitialData());
    SaveData();
    return record_;
  }
  /// A new record with its constructor's values, passed through `FillInitialData`.
  std::unique_ptr<T> GetInitialData() {
    auto data = std::make_unique<T>();
    FillInitialData(*data);
    return data;
  }
  /// Notifies `onStoredPlayerDataUpdated` (a throwing listener is logged, the write still
  /// happens), then writes the record (loading it first if nothing is loaded): at the end of the
  /// frame inside one, else at once.
  void SaveData() {
    try {
      onStoredPlayerDataUpdated.Invoke();
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what(), this);
    } catch (...) {
      Engine::Log::Error("A listener of onStoredPlayerDataUpdated failed", this);
    }
    SavedData();
    if (pending_) return;
    pending_ = true;
    const Engine::Loop* loop = Engine::Loop::Current();
    if (loop && loop->inFrame() && IsActiveAndEnabled())
      StartRoutine(WriteAtEndOfFrame());
    else
      Flush();
  }
  /// Writes a save still pending and waits until the record is on disk.
  void Flush() {
    WritePending();
    PersitantDataUtils::FlushSaves();
  }
  /// Makes the record a fresh one from `GetInitialData()` and saves it.
  void ResetData() {
    loaded_ = true;
    record_ = std::move(*GetInitialData());
    SaveData();
  }

  void OnApplicationPause(bool paused) override {
    if (paused) Flush();
  }
  void OnApplicationFocus(bool focused) override {
    if (!focused) Flush();
  }
  void OnApplicationQuit() override { Flush(); }
  // A routine ends with its object's activation: what it would have written goes now.
  void OnDisable() override { Flush(); }
  void OnDestroy() override { Flush(); }

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "onStoredPlayerDataUpdated", onStoredPlayerDataUpdated);
    Engine::Field(v, "dataPath", dataPath);
    if (!PersitantDataUtils::IsPlainFileName(dataPath))
      v.Reject("dataPath",
               "must be a plain file name in the data directory (no \"/\", not \".\" or \"..\")");
  }

 protected:
  SavedDataController() = default;
  /// Puts starting values into a freshly constructed record.
  virtual void FillInitialData(T& initialData) = 0;

 private:
  enum class Disk {
    Ready,              // nothing stands in the way of a write
    UnreadableInPlace,  // an unreadable file is at `dataPath`: move it aside before writing
    NotRead,            // the file could not be read: read it again before writing
    InUse,              // another running game holds the data directory: never write
  };

  Engine::Routine WriteAtEndOfFrame() {
    co_await Engine::EndOfFrame{};
    WritePending();
  }

  void WritePending() {
    if (!pending_) return;
    pending_ = false;
    if (!PathUsable() || !Locked() || !ReadyToWrite()) return;
    PersitantDataUtils::QueueSave(dataPath, record_);
  }

  // Whether `dataPath` may name a file at all; logs once why not.
  bool PathUsable() {
    if (PersitantDataUtils::IsPlainFileName(dataPath)) return true;
    if (!refusedPath_)
      Engine::Log::Error("The record is kept in memory only: dataPath is not a plain file name",
                         this);
    refusedPath_ = true;
    return false;
  }

  // Whether this run holds the data directory. Held by another running game: never writes for
  // the rest of the run. Any other failure to lock skips this one write.
  bool Locked() {
    if (disk_ == Disk::InUse) return false;
    const Engine::Status locked = Engine::Storage::LockDataDirectory();
    if (locked) return true;
    if (locked.code != EWOULDBLOCK) {
      Engine::Log::Error("The record is not saved: " + locked.error, this);
      return false;
    }
    Engine::Log::Error(
        "The record is in use by another running game, so this one plays without saving: " +
            locked.error,
        this);
    disk_ = Disk::InUse;
    return false;
  }

  // Clears what stands between the record and its file; false when the write must be skipped.
  bool ReadyToWrite() {
    if (disk_ == Disk::NotRead) {
      const LoadStatus status = PersitantDataUtils::Read(dataPath, record_);
      if (status == LoadStatus::NotRead) return false;
      disk_ = status == LoadStatus::Unreadable ? Disk::UnreadableInPlace : Disk::Ready;
      if (status == LoadStatus::Loaded) {
        Engine::Log::Warning("The stored record could be read at last and replaces the fresh one",
                             this);
        return false;
      }
    }
    if (disk_ == Disk::UnreadableInPlace) {
      if (!PersitantDataUtils::SetAside(dataPath)) return false;
      disk_ = Disk::Ready;
    }
    return true;
  }

  T record_{};
  bool loaded_ = false;
  bool pending_ = false;  // a save waits for the end of the frame
  bool refusedPath_ = false;
  Disk disk_ = Disk::Ready;
};

}  // namespace Toolkit::Persistence
