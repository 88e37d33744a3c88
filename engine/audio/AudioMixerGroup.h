#pragma once
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"

namespace Engine {

/// A node of a mixer's tree of groups (master → music, effects …): a source routed to a group is
/// heard at the product of the volumes of the group and of its ancestors.
class AudioMixerGroup final : public DataAsset {
  AIRTURN_OBJECT(AudioMixerGroup, DataAsset)

 public:
  Ref<AudioMixerGroup> parent;  ///< none for the tree's root
  float volume = 0;             ///< authored level in decibels (0: full)

  void Reflect(FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "parent", parent);
    Field(v, "volume", volume);
  }
  void CheckAuthored(AuthoringCheck& check) const override;
};

}  // namespace Engine
