#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UISection.h"

namespace Game {

class AppController;

/// The level progress bar: a start marker with the current level's number, then one marker per
/// section of the generated level, the last with the next level's number. Markers before the
/// core controller's current section are complete; the one at it is current. The markers share
/// the container's width evenly.
class UILevelSectionsProgression final : public Engine::Behaviour {
  AIRTURN_OBJECT(UILevelSectionsProgression, Engine::Behaviour)

 public:
  Engine::Ref<UISection> startSection;
  Engine::Ref<UISection> sectionPrefab;  ///< a template's marker
  Engine::Ref<Engine::SceneObject> sectionsCont;
  std::vector<Engine::Ref<UISection>> sections;  ///< in level order
  Engine::Ref<AppController> appController;

  /// Follows the core controller's section events. Calling it again replaces the subscriptions.
  void Setup(Engine::Ref<AppController> app);
  /// Replaces the markers by those of the level the core controller has generated.
  void InitSections();
  void RefreshSections(bool currentComplete);

  struct MarkerState {
    bool current, complete;
    bool operator==(const MarkerState&) const = default;
  };
  /// Marker `i` with the core controller at section `currentIndex`.
  static MarkerState StateOf(int64_t i, int64_t currentIndex, bool currentComplete) {
    return {i == currentIndex, i < currentIndex || (i == currentIndex && currentComplete)};
  }

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  int64_t PlayerLevel() const;
  /// Marker `i` of `n` takes its share of the container's width, so any section count fits.
  static void SpreadAlongRow(UISection& marker, std::size_t i, std::size_t n);
};

}  // namespace Game
