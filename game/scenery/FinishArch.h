#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/reflect/Color.h"

namespace Game {

/// The finish, built from its measures on creation: two posts `span` apart along the track,
/// standing `behind` metres behind its middle, joined at `height` by a banner of
/// `rows` × `columns` checkered squares facing the camera, and a flag on a pole above it. The
/// object's origin is the finish line on the track. Looks only: no colliders.
class FinishArch final : public Engine::Component {
  AIRTURN_OBJECT(FinishArch, Engine::Component)

 public:
  float span = 4;
  float height = 4;    ///< from the track to the banner's lower edge
  float behind = 2;    ///< toward -X, the side away from the camera
  float post = 0.25f;  ///< thickness of posts and pole
  int32_t rows = 2;
  int32_t columns = 12;
  Engine::Color postColor{0.9f, 0.9f, 0.92f, 1};
  Engine::Color light{0.96f, 0.96f, 0.96f, 1};
  Engine::Color dark{0.08f, 0.08f, 0.1f, 1};
  Engine::Color flag{0.9f, 0.2f, 0.2f, 1};

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void AddBox(const char* name, const glm::vec3& position, const glm::vec3& scale,
              const Engine::Color& color);
};

}  // namespace Game
