/*
 * Builds and updates a row of section markers for the current level. `Setup` stores the
 * application controller and subscribes to its core controller; `InitSections` then makes the
 * markers, and the section events recolour them through `RefreshSections`. `InitSections` reads
 * the stored controller, so without one it only clears the row.
 */
#include "game/ui/UILevelSectionsProgression.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"

namespace Game {

void UILevelSectionsProgression::Setup(Engine::Ref<AppController> app) {
  // Authored events may reach this more than once: one subscription each, never two.
  if (CoreController* old = appController ? appController->coreGame.Get() : nullptr) {
    old->onSectionCompleted.RemoveListeners(*this);
    old->onSectionChanged.RemoveListeners(*this);
  }
  // Replaced only after the old listeners are removed, because the old core controller is reached
  // through this field.
  appController = app;
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (!core) return;
  core->onSectionCompleted.AddListener([this] { RefreshSections(true); }, this);
  core->onSectionChanged.AddListener([this] { RefreshSections(false); }, this);
}

// The anchors are fractions of the container's width: for `i` = 1 of `n` = 4 they run from 0.25 to
// 0.5. Zero position and size offsets make the marker fill exactly that span. `n` must not be 0,
// which the caller's loop ensures.
void UILevelSectionsProgression::SpreadAlongRow(UISection& marker, std::size_t i, std::size_t n) {
  auto* rect = marker.GetComponent<Engine::UI::RectTransform>();
  if (!rect) return;
  const float share = 1.0f / static_cast<float>(n);
  rect->anchorMin = {share * static_cast<float>(i), 0.0f};
  rect->anchorMax = {share * static_cast<float>(i + 1), 1.0f};
  rect->anchoredPosition = {0.0f, 0.0f};
  rect->sizeDelta = {0.0f, 0.0f};
}

int64_t UILevelSectionsProgression::PlayerLevel() const {
  AppController* app = appController.Get();
  return app ? app->GetPlayerLevel() : 0;
}

// With a player level of 4, the start marker shows 5 and the last section's marker shows 6, the
// level that follows.
void UILevelSectionsProgression::InitSections() {
  const int64_t level = PlayerLevel();
  if (UISection* start = startSection.Get()) {
    start->SetLevel(level + 1);
    // The start marker is always complete and never current; it is not in `sections`, so later
    // refreshes leave it alone.
    start->Refresh(false, true);
  }
  Engine::SceneObject* cont = sectionsCont.Get();
  // Destroyed children stay in place until the end of the frame, so the index may run straight
  // through them.
  if (cont)
    for (std::size_t i = 0; i < cont->childCount(); ++i) Engine::Destroy(cont->child(i));
  // Dropped at once, so that refreshes reach only the new markers and not those about to go.
  sections.clear();
  AppController* app = appController.Get();
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  const UISection* prefab = sectionPrefab.Get();
  if (core && prefab && cont) {
    const std::size_t n = core->CurrentLevelPrefabs().size();
    for (std::size_t i = 0; i < n; ++i) {
      UISection& marker = Engine::Instantiate(*prefab, Engine::Ref<Engine::SceneObject>(*cont));
      if (i + 1 == n) marker.SetLevel(level + 2);
      SpreadAlongRow(marker, i, n);
      sections.emplace_back(marker);
    }
  }
  RefreshSections(false);
}

// With three markers and the current section at 1, marker 0 is complete, 1 is current and 2 is
// neither; `currentComplete` makes 1 complete as well.
void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
  AppController* app = appController.Get();
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  const int64_t c = core ? core->CurrentSectionIndex() : 0;
  for (std::size_t n = 0; n < sections.size(); ++n) {
    const auto i = static_cast<int64_t>(n);
    if (UISection* s = sections[n].Get()) {
      const MarkerState state = StateOf(i, c, currentComplete);
      s->Refresh(state.current, state.complete);
    }
  }
}

void UILevelSectionsProgression::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "startSection", startSection);
  Engine::Field(v, "sectionPrefab", sectionPrefab);
  Engine::Field(v, "sectionsCont", sectionsCont);
}

void UILevelSectionsProgression::DeclareMethods(Engine::MethodList& m) {
  m.Add("Setup", &UILevelSectionsProgression::Setup);
  m.Add("InitSections", &UILevelSectionsProgression::InitSections);
  m.Add("RefreshSections", &UILevelSectionsProgression::RefreshSections);
}

}  // namespace Game
