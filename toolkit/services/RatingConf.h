#pragma once
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/platform/RuntimePlatform.h"

namespace Toolkit {

/// The rating page of one platform.
struct RatingPlatformConf {
  Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
  std::string ratingUrl;

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "platform", platform);
    Engine::Field(v, "ratingUrl", ratingUrl);
  }
};

/// Where each platform's store page for rating the game is; the first entry of a platform wins.
class RatingConf final : public Engine::DataAsset {
  AIRTURN_OBJECT(RatingConf, Engine::DataAsset)

 public:
  std::vector<RatingPlatformConf> platformsConf;

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "platformsConf", platformsConf);
  }
};

}  // namespace Toolkit
