#pragma once
#include "engine/core/Ref.h"
#include "toolkit/core/UniqueInstance.h"
#include "toolkit/services/RatingConf.h"

namespace Toolkit {

/// Opens the store page where the player rates the game, for the running platform.
class RatingManager final : public UniqueInstance<RatingManager> {
  AIRTURN_OBJECT(RatingManager, UniqueInstance<RatingManager>)

 public:
  Engine::Ref<RatingConf> conf;

  /// The running platform's first entry; none when it has none.
  const RatingPlatformConf* PlatformConf() const;
  /// Opens the running platform's first rating page; false (and an error) when it has none.
  bool OpenRating();
  /// `OpenRating` on the scene's rating manager; an error when there is none.
  static void TryOpenRating();

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Toolkit
