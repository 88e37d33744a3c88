#pragma once
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Log.h"
#include "toolkit/persistence/PersitantDataUtils.h"

namespace Toolkit::Persistence {

/// Owns the game's one persisted record of type `T` (a plain record with a no-argument
/// constructor): loads it from `dataPath` on first use, makes a fresh one when the file is
/// missing or unreadable, and rewrites the whole file on every `SaveData()`.
///
/// An unreadable file is never overwritten: it is moved aside first, and while it cannot be
/// moved, saves are skipped (each one tries the move again) and the game plays on the record in
/// memory.
template <class T>
class SavedDataController : public Engine::Behaviour {
  AIRTURN_OBJECT(SavedDataController<T>, Engine::Behaviour)

 public:
  /// Raised before every write of the record.
  Engine::EventList<> onStoredPlayerDataUpdated;
  /// The record file, below the persistent data directory.
  std::string dataPath;

  /// The cached record, loaded (or made fresh) on first access.
  T& SavedData() {
    if (!savedData_) LoadData();
    return *savedData_;
  }
  /// Replaces the cached record without writing it; null makes the next access load again.
  void SetSavedData(std::unique_ptr<T> data) { savedData_ = std::move(data); }

  /// Loads the stored record and caches it. When there is none, or it cannot be read, caches a
  /// fresh one from `GetInitialData()` and saves it at once.
  T& LoadData() {
    if (PersitantDataUtils::LoadData(dataPath, savedData_)) return *savedData_;
    unreadableInPlace_ = PersitantDataUtils::Exists(dataPath);
    savedData_ = GetInitialData();
    SaveData();
    return *savedData_;
  }
  /// A new record with its constructor's values, passed through `FillInitialData`.
  std::unique_ptr<T> GetInitialData() {
    auto data = std::make_unique<T>();
    FillInitialData(*data);
    return data;
  }
  /// Notifies `onStoredPlayerDataUpdated` (a throwing listener is logged, the write still
  /// happens), then writes the record (loading it first if nothing is cached).
  void SaveData() {
    try {
      onStoredPlayerDataUpdated.Invoke();
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what(), this);
    } catch (...) {
      Engine::Log::Error("A listener of onStoredPlayerDataUpdated failed", this);
    }
    T& data = SavedData();
    if (unreadableInPlace_) {
      if (!PersitantDataUtils::SetAside(dataPath)) return;
      unreadableInPlace_ = false;
    }
    PersitantDataUtils::SaveData(dataPath, data);
  }
  /// Replaces the cached record with `GetInitialData()` and saves it.
  void ResetData() {
    savedData_ = GetInitialData();
    SaveData();
  }

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "onStoredPlayerDataUpdated", onStoredPlayerDataUpdated);
    Engine::Field(v, "dataPath", dataPath);
  }

 protected:
  SavedDataController() = default;
  /// Puts starting values into a freshly constructed record.
  virtual void FillInitialData(T& initialData) = 0;

 private:
  std::unique_ptr<T> savedData_;
  // An unreadable file is still at `dataPath`: it must be moved aside before any write.
  bool unreadableInPlace_ = false;
};

}  // namespace Toolkit::Persistence
