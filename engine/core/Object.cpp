/*
 * Gives each object an identity number and a slot in one shared table; a handle pairs slot index
 * and generation, so raising the generation at destruction makes old handles miss.
 */
#include "engine/core/Object.h"

namespace Engine {

const TypeInfo& Object::StaticType() {
  static const TypeInfo info = MakeTypeInfo<Object>(nullptr);
  return info;
}

Object::Object() : id_(nextId_++) {
  if (freeSlots_.empty()) {
    slot_ = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  } else {
    // The slot freed last is reused first, with its generation already raised.
    slot_ = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& s = slots_[slot_];
  s.object = this;
  generation_ = s.generation;
  ++live_;
}

Object::~Object() {
  Slot& s = slots_[slot_];
  s.object = nullptr;
  // Generation 0 is "none"; skip it when the counter wraps.
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(slot_);
  --live_;
}

void Object::Reflect(FieldVisitor& /*v*/) {}

}  // namespace Engine
