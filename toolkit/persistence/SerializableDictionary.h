#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Status.h"
#include "engine/reflect/Field.h"
#include "toolkit/persistence/RecordVisitor.h"

namespace Toolkit::Persistence {

/// Hashes a key through its own `GetHashCode()` when it has one, else through `std::hash`.
template <class K>
struct KeyHash {
  std::size_t operator()(const K& key) const {
    if constexpr (requires { key.GetHashCode(); }) {
      return key.GetHashCode();
    } else {
      return std::hash<K>{}(key);
    }
  }
};

/// A dictionary stored as two parallel lists, `keys` and `values`. Entries enumerate in the order
/// their keys were first added. The lists are only a storage image: refilled from the dictionary
/// just before a write (`OnBeforeSerialize`) and turned back into it just after a read
/// (`OnAfterDeserialize`); in between the dictionary is the truth. As with `std::vector`, a new
/// entry invalidates references to values.
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  using Entry = std::pair<TKey, TValue>;

  std::vector<TKey> keys;
  std::vector<TValue> values;

  std::size_t Count() const { return entries_.size(); }
  bool ContainsKey(const TKey& key) const { return index_.contains(key); }
  /// The value held for `key`, or null when it has no entry.
  const TValue* Find(const TKey& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  TValue* Find(const TKey& key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }
  /// The value for `key`, created with its default when absent.
  TValue& operator[](const TKey& key) {
    if (TValue* v = Find(key)) return *v;
    return Insert(key, TValue{});
  }
  /// Adds a new entry; false, changing nothing, when the key already has one.
  bool Add(const TKey& key, TValue value) {
    if (ContainsKey(key)) return false;
    Insert(key, std::move(value));
    return true;
  }
  /// Stores `value` for `key`, creating or overwriting the entry.
  void Set(const TKey& key, TValue value) { (*this)[key] = std::move(value); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  /// Entries in the order their keys were first added.
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

  /// Refills `keys` and `values` from the dictionary, in enumeration order.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    keys.reserve(entries_.size());
    values.reserve(entries_.size());
    for (const auto& [k, v] : entries_) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  /// Rebuilds the dictionary from `keys` and `values`, index 0 first. Fails when the lists
  /// differ in length or a key occurs twice (the entries before that one are kept).
  Engine::Status OnAfterDeserialize() {
    Clear();
    if (keys.size() != values.size()) {
      return Engine::Status::Fail("there are " + std::to_string(keys.size()) + " keys and " +
                                  std::to_string(values.size()) +
                                  " values after deserialization. Make sure that both key and "
                                  "value types are serializable.");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!Add(keys[i], values[i])) {
        return Engine::Status::Fail("an item with the same key has already been added (key " +
                                    std::to_string(i) + " after deserialization)");
      }
    }
    return Engine::Status::Ok();
  }

  /// Visits the two lists. The record writer sees a fresh image and the reader's lists become
  /// the dictionary; any other visitor (loading, cloning, inspecting) gets both. Lists that
  /// cannot become a dictionary fail the record read, or are rejected at "keys".
  void Reflect(Engine::FieldVisitor& v) {
    RecordVisitor* record = RecordVisitor::Of(v);
    const bool reading = record && record->pass() == RecordVisitor::Pass::Read;
    const bool writing = record && record->pass() == RecordVisitor::Pass::Write;
    if (!reading) OnBeforeSerialize();
    Engine::Field(v, "keys", keys);
    Engine::Field(v, "values", values);
    if (writing) return;
    Engine::Status rebuilt = OnAfterDeserialize();
    if (rebuilt) return;
    // Lists read from a file may hold anything; the asset loader refuses them at the member.
    if (record)
      record->Fail(std::move(rebuilt.error));
    else
      v.Reject("keys", rebuilt.error);
  }

 private:
  TValue& Insert(const TKey& key, TValue value) {
    index_.emplace(key, entries_.size());
    return entries_.emplace_back(key, std::move(value)).second;
  }

  std::vector<Entry> entries_;
  std::unordered_map<TKey, std::size_t, KeyHash<TKey>> index_;
};

}  // namespace Toolkit::Persistence
