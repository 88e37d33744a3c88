#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/ads/AdResult.h"
#include "toolkit/ads/AdsController.h"
#include "toolkit/services/FpsCounter.h"

namespace Game {

class AppController;
class CoreController;
class UIMenu;

/// The developer panel's actions, bound to its controls in authored data: version information,
/// restart, quit, next level, erase progress, hide the panel's graphics, and a list that forces a
/// single section as the next level. While `guiRows` is shown (and the list is not) it also draws
/// immediate-mode rows for what has no screen of its own: the language, test adverts, the
/// experiment cohort and the feature flags it gives, the frame-rate counter, the rating page, and
/// the current level's sections, each of which can be played alone at once.
class UIDebug final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIDebug, Engine::Behaviour)

 public:
  // --- Authored -------------------------------------------------------------------------------
  Engine::Ref<Toolkit::TextWrapper> infos;
  Engine::Ref<Engine::UI::CanvasGroup> ui;
  Engine::Ref<Engine::Transform> searchResultList;
  Engine::Ref<UIMenu> searchResultMenu;
  Engine::Ref<Engine::Template> searchResultButtonPrefab;  ///< a push button with a rich text
  /// The immediate-mode rows draw while this object is shown (the panel's unlocked part).
  Engine::Ref<Engine::SceneObject> guiRows;
  /// Where the rows' window sits: touches on it must land on the panel, not on the screens below.
  Engine::Ref<Engine::UI::RectTransform> guiArea;
  Engine::Ref<Toolkit::Ads::AdsController> ads;  ///< may be absent: no advert row
  Engine::Ref<Toolkit::FpsCounter> fps;          ///< may be absent: no FPS row

  // --- Run time -------------------------------------------------------------------------------
  Engine::Ref<AppController> app;  ///< found on creation
  /// What the last test advert's callback heard; none before the first.
  std::string lastAdResult;
  /// Whether the rating row's last press opened a page; none before the first.
  std::string lastRatingResult;

  /// "Version : " and the full debug version of the version record.
  void UpdateInfo();
  void ResetData();
  void RestartLevel();
  void QuitLevel();
  void LevelUp();
  /// The panel's graphics fully shown (true) or hidden (false).
  void ToggleUI(bool value);
  /// Shows the level list: "DEFAULT LEVELS", then one entry per section of the definitions.
  void OpenLevels();
  /// Destroys the list's entries (gone at the end of the frame).
  void ClearSearchResult();
  /// A new list entry labelled `name` whose click calls `action`.
  void AddSearchResult(std::function<void()> action, const std::string& name);

  /// Requests a test advert from `ads`; its outcome lands in `lastAdResult`.
  void ShowTestAd(bool rewarded);
  /// Opens the platform's rating page; its outcome lands in `lastRatingResult`.
  void OpenRating();
  /// Puts the player in `cohort` and forgets the cached feature values, so the flags follow.
  void SelectCohort(const std::string& cohort);
  /// The immediate-mode rows, in the current debug GUI window.
  void DrawDebug();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  AppController* App();
  CoreController* Core();
  // The next warm-up builds `sections` (none: a normal draw), then the level is left for it.
  void ForceLevel(std::vector<Engine::Ref<Engine::Template>> sections);
  void ShowGuiRows(bool shown);
  void PlaceInList(Engine::SceneObject& entry);
  void DrawAdvertRows();
  void DrawABRows();
  void DrawServiceRows();
  void DrawSectionRows();
  void PlaceGuiWindow();

  bool guiShown_ = false;
};

}  // namespace Game
