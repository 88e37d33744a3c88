/*
 * Connects a record's sub-path below the data directory with the file that holds it. Loading reads
 * the text under a size limit and has RecordReader fill the record; saving has RecordWriter
 * produce the whole text before the shared storage writer is given anything, so only FlushSaves
 * waits for the disk. Failures are logged here and reduced to a LoadStatus or a bool, while a
 * failed save returns nothing to its caller. SetAside frees the path of a file that Load called
 * Unreadable, so that a later save does not replace it.
 */
#include "toolkit/persistence/PersitantDataUtils.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/AtomicWriter.h"
#include "engine/platform/Storage.h"
#include "toolkit/persistence/BoundedJson.h"
#include "toolkit/persistence/RecordReader.h"
#include "toolkit/persistence/RecordWriter.h"

namespace Toolkit::Persistence {
namespace {

using Engine::Log;
using Engine::Status;
using Engine::Storage;

// The stamp has a resolution of one second, so two calls within a second return the same text;
// SetAside adds its counter for that case.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::string PersitantDataUtils::GetFullPersitantPath(const std::string& subPath) {
  return Storage::DataDirectory() + "/" + subPath;
}

bool PersitantDataUtils::IsPlainFileName(std::string_view name) {
  // Only the two exact dot names are refused, so "..a" passes. The NUL test matters because a
  // string_view can carry one in its middle, where a C path would end.
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

LoadStatus PersitantDataUtils::Load(const std::string& subPath,
                                    const Engine::RecordAccess& record) {
  const std::string path = GetFullPersitantPath(subPath);
  Log::Info("Loading " + path);
  std::string text;
  const Status read =
      Storage::ReadText(path, BoundedJson::kMaxBytes, text, Engine::Storage::Links::Refuse);
  // ENOTDIR means that a parent in the path is not a directory, so no record can be there either.
  // Neither case is logged, since a first run has no file yet.
  if (read.code == ENOENT || read.code == ENOTDIR) return LoadStatus::Missing;
  if (!read) {
    Log::Error(read.error);
    // Too large or not a regular file: what is there cannot be a record, however often it is read.
    const bool content = read.code == EFBIG || read.code == EINVAL;
    // The caller acts on this difference: SavedDataController moves an Unreadable file aside, but
    // leaves a NotRead one in place and reads it again before a save.
    return content ? LoadStatus::Unreadable : LoadStatus::NotRead;
  }
  // A failed parse can leave the record part-filled, which is why LoadData drops its object and
  // Read fills a temporary one.
  if (const Engine::Status parsed = RecordReader::FromText(text, record); !parsed) {
    Log::Error(parsed.error);
    return LoadStatus::Unreadable;
  }
  return LoadStatus::Loaded;
}

// The record is read only during this call, so the caller may change it as soon as this returns.
// Both early returns come before the writer is involved and leave the existing file as it was.
void PersitantDataUtils::Save(const std::string& subPath, const Engine::RecordAccess& record) {
  std::string text;
  if (const Engine::Status written = RecordWriter::WriteText(record, text); !written) {
    Log::Error(written.error);
    return;
  }
  // A text the loader would refuse must not replace a record it can read.
  if (text.size() > BoundedJson::kMaxBytes) {
    Log::Error("The record is not saved: its text of " + std::to_string(text.size()) +
               " bytes is larger than the limit of " + std::to_string(BoundedJson::kMaxBytes) +
               " bytes");
    return;
  }
  Storage::Writer().Write(GetFullPersitantPath(subPath), std::move(text));
}

void PersitantDataUtils::FlushSaves() { Storage::Writer().Flush(); }

void PersitantDataUtils::RemoveData(const std::string& subPath) {
  const Status removed = Storage::Remove(GetFullPersitantPath(subPath));
  if (!removed && removed.code != ENOENT) Log::Error(removed.error);
}

bool PersitantDataUtils::Exists(const std::string& subPath) {
  return Storage::Exists(GetFullPersitantPath(subPath));
}

bool PersitantDataUtils::SetAside(const std::string& subPath) {
  const std::string path = GetFullPersitantPath(subPath);
  const std::string base = path + ".unreadable-" + UtcStamp();
  Status moved;
  // The first try uses the bare stamp, the next ones end in "-2", "-3" and so on. Only EEXIST
  // leads to another try; any other error would meet the next name as well.
  for (int n = 1;; ++n) {
    const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    moved = Storage::MoveNoReplace(path, target);
    if (moved) {
      Log::Warning("The unreadable record was kept as " + target);
      return true;
    }
    if (moved.code != EEXIST) break;
  }
  if (moved.code == ENOENT) return true;  // gone already: nothing left to overwrite
  Log::Error("The unreadable record cannot be moved aside, so it is not overwritten: " +
             moved.error);
  return false;
}

}  // namespace Toolkit::Persistence
