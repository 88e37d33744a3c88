#include "toolkit/persistence/RecordWriter.h"

#include <stdexcept>

namespace Toolkit::Persistence {

using Json = nlohmann::ordered_json;

Json RecordWriter::ToJson(const Engine::RecordAccess& record) {
  Json root = Json::object();
  RecordWriter writer(root);
  record.reflect(record.record, writer);
  return root;
}

std::string RecordWriter::ToText(const Engine::RecordAccess& record) {
  return ToJson(record).dump();
}

void RecordWriter::VisitEnum(const char* name, const Engine::EnumAccess& e) {
  Put(name, e.get(e.field));
}

void RecordWriter::VisitRecord(const char* name, const Engine::RecordAccess& r) {
  Json* parent = target_;
  target_ = &Put(name, Json::object());
  r.reflect(r.record, *this);
  target_ = parent;
}

void RecordWriter::VisitList(const char* name, const Engine::ListAccess& l) {
  Json* parent = target_;
  const std::size_t n = l.size(l.list);
  target_ = &Put(name, Json::array());
  target_->get_ref<Json::array_t&>().reserve(n);
  for (std::size_t i = 0; i < n; ++i) l.element(l.list, i, "", *this);
  target_ = parent;
}

Json& RecordWriter::Put(const char* name, Json value) {
  if (target_->is_array()) {
    target_->push_back(std::move(value));
    return target_->back();
  }
  // Each field is visited once, so members are appended without looking for an earlier one.
  auto& members = target_->get_ref<Json::object_t&>();
  return members.emplace_back(name, std::move(value)).second;
}

void RecordWriter::Unsupported(const char* name) {
  throw std::logic_error(std::string("the field \"") + name +
                         "\" is of a kind a record cannot store");
}

}  // namespace Toolkit::Persistence
