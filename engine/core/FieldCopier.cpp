/*
 * Copies the reflected fields of one object onto another by running Reflect on each in turn. The
 * first pass lists the addresses of the source's fields, and the second walks the destination and
 * takes one entry for each field it meets. Entries carry no name or type, so both objects must
 * visit the same kinds of fields in the same order. Handles, including those inside authored event
 * calls, go through the remap table on the way. The list points into the source, which must stay
 * unchanged until the second pass ends.
 */
#include "engine/core/FieldCopier.h"

#include "engine/core/PersistentCall.h"

namespace Engine {

// Pass one: the address of every source field, in visiting order (a list adds its size first).
class FieldCopier::Collector final : public FieldVisitor {
 public:
  explicit Collector(std::vector<std::pair<void*, std::size_t>>& out) : out_(out) {}
  void Visit(const char*, bool& v) override { Push(&v); }
  void Visit(const char*, int32_t& v) override { Push(&v); }
  void Visit(const char*, int64_t& v) override { Push(&v); }
  void Visit(const char*, float& v) override { Push(&v); }
  void Visit(const char*, double& v) override { Push(&v); }
  void Visit(const char*, std::string& v) override { Push(&v); }
  void Visit(const char*, glm::vec2& v) override { Push(&v); }
  void Visit(const char*, glm::vec3& v) override { Push(&v); }
  void Visit(const char*, glm::vec4& v) override { Push(&v); }
  void Visit(const char*, glm::quat& v) override { Push(&v); }
  void Visit(const char*, Color& v) override { Push(&v); }
  void VisitEnum(const char*, const EnumAccess& e) override { Push(e.field); }
  void VisitHandle(const char*, HandleBase& h, const TypeInfo&) override { Push(&h); }
  // A record adds no entry of its own; its fields join the same flat sequence, and the Applier
  // descends in the same way.
  void VisitRecord(const char*, const RecordAccess& r) override { r.reflect(r.record, *this); }
  void VisitList(const char*, const ListAccess& l) override {
    const std::size_t n = l.size(l.list);
    // Only the size of this entry is used later. A list of three ints adds four entries: the list
    // with 3, then the three element addresses.
    out_.emplace_back(l.list, n);
    for (std::size_t i = 0; i < n; ++i) l.element(l.list, i, "", *this);
  }
  // One entry stands for the whole vector of calls.
  void VisitEvent(const char*, const EventAccess& e) override { Push(e.calls); }

 private:
  void Push(void* p) { out_.emplace_back(p, 0); }
  std::vector<std::pair<void*, std::size_t>>& out_;
};

// Pass two: the destination visited in the same order takes each value.
class FieldCopier::Applier final : public FieldVisitor {
 public:
  Applier(const std::vector<std::pair<void*, std::size_t>>& in, const Remap& remap)
      : in_(in), remap_(remap) {}
  void Visit(const char*, bool& v) override { Take(v); }
  void Visit(const char*, int32_t& v) override { Take(v); }
  void Visit(const char*, int64_t& v) override { Take(v); }
  void Visit(const char*, float& v) override { Take(v); }
  void Visit(const char*, double& v) override { Take(v); }
  void Visit(const char*, std::string& v) override { Take(v); }
  void Visit(const char*, glm::vec2& v) override { Take(v); }
  void Visit(const char*, glm::vec3& v) override { Take(v); }
  void Visit(const char*, glm::vec4& v) override { Take(v); }
  void Visit(const char*, glm::quat& v) override { Take(v); }
  void Visit(const char*, Color& v) override { Take(v); }
  // The value passes through the enum's own accessors, so this visitor needs neither its type nor
  // its width.
  void VisitEnum(const char*, const EnumAccess& e) override { e.set(e.field, e.get(Next().first)); }
  void VisitHandle(const char*, HandleBase& h, const TypeInfo&) override {
    h = Mapped(*static_cast<const HandleBase*>(Next().first));
  }
  void VisitRecord(const char*, const RecordAccess& r) override { r.reflect(r.record, *this); }
  void VisitList(const char*, const ListAccess& l) override {
    const std::size_t n = Next().second;
    // Resizing comes first so that every element exists before it is visited. A destination of
    // five elements taking a source of three ends with three, and nested lists take their own
    // sizes in turn.
    l.resize(l.list, n);
    for (std::size_t i = 0; i < n; ++i) l.element(l.list, i, "", *this);
  }
  void VisitEvent(const char*, const EventAccess& e) override {
    const auto& src = *static_cast<const std::vector<PersistentCall>*>(Next().first);
    *e.calls = src;
    // The vector assignment brought over the source's handles as they were, so both references in
    // each call are remapped afterwards.
    for (PersistentCall& c : *e.calls) {
      c.target = Ref<Object>::FromHandle(Mapped(c.target));
      c.objectValue = Ref<Object>::FromHandle(Mapped(c.objectValue));
    }
  }

 private:
  // Each call must match one entry made by the Collector; the position is not checked against the
  // end.
  const std::pair<void*, std::size_t>& Next() { return in_[pos_++]; }
  template <class T>
  void Take(T& v) {
    // The cast relies on the matching visiting order, as the entry does not record its type.
    v = *static_cast<const T*>(Next().first);
  }
  // A handle without an entry in the table is returned unchanged, so it goes on referring to the
  // same object as in the source.
  HandleBase Mapped(HandleBase h) const {
    const auto it = remap_.find(Key(h));
    return it == remap_.end() ? h : it->second;
  }
  const std::vector<std::pair<void*, std::size_t>>& in_;
  const Remap& remap_;
  std::size_t pos_ = 0;
};

void FieldCopier::Copy(Object& source, Object& destination) {
  // Clearing keeps the vector's capacity, so repeated copies can reuse its storage.
  fields_.clear();
  Collector collect(fields_);
  source.Reflect(collect);
  Applier apply(fields_, remap_);
  destination.Reflect(apply);
}

}  // namespace Engine
