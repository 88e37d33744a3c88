/*
 * Runs the debug panel, which has two faces: scene widgets for the list of levels, and ImGui rows
 * for the rest. Update decides whether the rows may show, and ShowGuiRows subscribes DrawDebug to
 * the debug GUI to match; DrawDebug opens the window and lets the row methods draw their parts and
 * act on pressed buttons. OpenLevels fills the list with buttons that end in ForceLevel. Most
 * commands reach the game through App() and Core(), which return null when there is nothing to act
 * on.
 */
#include "game/ui/UIDebug.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/levelgen/Section.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "game/ui/UIMenu.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/services/RatingManager.h"
#include "toolkit/services/VersionUtils.h"

namespace Game {
namespace {

const ImVec4 kCurrent(0, 1, 0, 1);
const ImVec4 kOther(1, 1, 1, 1);

// A button captioned `label`, green when it stands for the current choice.
bool ChoiceButton(const std::string& label, bool current) {
  // The colour is popped right after the button, so it stays off whatever is drawn next; ImGui
  // needs each push matched by a pop.
  ImGui::PushStyleColor(ImGuiCol_Text, current ? kCurrent : kOther);
  const bool pressed = ImGui::Button(label.c_str());
  ImGui::PopStyleColor();
  return pressed;
}

// The null pointer is there for its type, which selects the overload. A value without an entry
// reads "?".
std::string ResultName(Toolkit::Ads::AdResult result) {
  for (const Engine::EnumEntry& e : EnumEntries(static_cast<Toolkit::Ads::AdResult*>(nullptr)))
    if (e.value == static_cast<int64_t>(result)) return std::string(e.name);
  return "?";
}

}  // namespace

// Looked up once, here; if the controller is not found, App() warns whenever a command needs it.
void UIDebug::Awake() {
  if (Engine::Loop* loop = Engine::Loop::Current())
    app = loop->scene().FindFirst<AppController>(true);
}

void UIDebug::Start() { UpdateInfo(); }

void UIDebug::Update() {
  // The level list covers the panel: the rows give way to it.
  const UIMenu* list = searchResultMenu.Get();
  // Asked every frame, which is cheap because ShowGuiRows returns at once when nothing changed.
  ShowGuiRows(guiRows && guiRows->activeInHierarchy() &&
              !(list && list->sceneObject().activeInHierarchy()));
}

// Without this, the subscription would outlive the panel's active time and DrawDebug would still
// be called.
void UIDebug::OnDisable() { ShowGuiRows(false); }

// The debug GUI costs nothing while nobody draws in it: subscribe only while the rows show.
void UIDebug::ShowGuiRows(bool shown) {
  if (shown == guiShown_) return;
  Engine::UI::DebugGui* gui = Engine::UI::DebugGui::Current();
  // `guiShown_` is set only once a GUI is found, so a request made too early is tried again by the
  // next Update.
  if (!gui) return;
  guiShown_ = shown;
  if (shown)
    gui->onGui.Subscribe(*this, [this] { DrawDebug(); });
  else
    gui->onGui.Unsubscribe(*this);
}

AppController* UIDebug::App() {
  AppController* a = app.Get();
  if (!a) Engine::Log::Warning("UIDebug: no application controller in the scene", &sceneObject());
  return a;
}

// Null when either the app controller or its core game is missing; only the first case is logged.
CoreController* UIDebug::Core() {
  AppController* a = App();
  return a ? a->coreGame.Get() : nullptr;
}

void UIDebug::UpdateInfo() {
  Toolkit::TextWrapper* text = infos.Get();
  if (!text) return;
  const Toolkit::VersionData* version = Toolkit::VersionUtils::GetVersionData();
  text->SetText("Version : " + (version ? version->GetFullDebugVersion() : std::string("?")));
}

void UIDebug::ResetData() {
  if (AppController* a = App()) a->ResetData();
}

void UIDebug::RestartLevel() {
  if (AppController* a = App()) a->Restart();
}

void UIDebug::QuitLevel() {
  if (AppController* a = App()) a->Quit();
}

void UIDebug::LevelUp() {
  if (AppController* a = App()) a->DebugNextLevel();
}

void UIDebug::ToggleUI(bool value) {
  // Only the alpha changes, so the group's objects stay active.
  if (Engine::UI::CanvasGroup* group = ui.Get()) group->alpha = value ? 1.0f : 0.0f;
}

// One section makes a level of its own; the empty list passed by the "DEFAULT LEVELS" entry clears
// the forced level.
void UIDebug::ForceLevel(std::vector<Engine::Ref<Engine::Template>> sections) {
  CoreController* core = Core();
  if (!core) return;
  // Stored before Quit, so that the choice is already in place when the run ends.
  core->debugForcedLevel = std::move(sections);
  if (UIMenu* menu = searchResultMenu.Get()) menu->Hide();
  // `app` can be used directly: Core() returned a run, so the reference was resolved just above.
  app->Quit();
}

void UIDebug::OpenLevels() {
  ClearSearchResult();
  if (UIMenu* menu = searchResultMenu.Get()) menu->Show();
  // Added before the level definition is looked up, so the way back to normal levels is listed
  // even when no sections can be.
  AddSearchResult([this] { ForceLevel({}); }, "DEFAULT LEVELS");
  const CoreController* core = Core();
  const CoreDef* def = core ? core->CoreDef() : nullptr;
  if (!def) return;
  for (const Engine::Ref<Engine::Template>& section : def->sections) {
    if (!section) continue;
    // The lambda keeps its own reference to the section, as the click comes long after this loop
    // has ended.
    AddSearchResult([this, section] { ForceLevel({section}); }, section->name());
  }
}

void UIDebug::ClearSearchResult() {
  Engine::Transform* list = searchResultList.Get();
  if (!list) return;
  const Engine::SceneObject& parent = list->sceneObject();
  // Destruction waits for the end of the frame, so the child count and the indices hold still
  // during the loop.
  for (std::size_t i = 0; i < parent.childCount(); ++i) Engine::Destroy(parent.child(i));
}

void UIDebug::AddSearchResult(std::function<void()> action, const std::string& name) {
  const Engine::Template* prefab = searchResultButtonPrefab.Get();
  Engine::Transform* list = searchResultList.Get();
  if (!prefab || !list) {
    Engine::Log::Error("UIDebug: searchResultButtonPrefab and searchResultList are required",
                       &sceneObject());
    return;
  }
  Engine::SceneObject& entry = Engine::Instantiate(*prefab, list->sceneObject());
  // Placed after being parented, because the position is worked out from the siblings.
  PlaceInList(entry);
  if (auto* button = entry.GetComponentInChildren<Engine::UI::PushButton>(true))
    button->onClick.AddListener(std::move(action), this);
  if (auto* label = entry.GetComponentInChildren<Engine::UI::RichText>(true)) label->text = name;
}

// Entries stack downwards from the template's place, one entry's height apart; those going away
// at the end of the frame leave their places to the new ones.
void UIDebug::PlaceInList(Engine::SceneObject& entry) {
  auto* rect = entry.GetComponent<Engine::UI::RectTransform>();
  const Engine::SceneObject* parent = entry.parent();
  if (!rect || !parent) return;
  int slot = 0;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    const Engine::SceneObject& sibling = parent->child(i);
    if (&sibling != &entry && !sibling.destroyPending()) ++slot;
  }
  // With three live siblings and an entry height of 80, the new entry moves down by 240. The entry
  // itself is not counted, so the first one stays at the template's place.
  rect->anchoredPosition.y -= static_cast<float>(slot) * rect->sizeDelta.y;
}

void UIDebug::ShowTestAd(bool rewarded) {
  Toolkit::Ads::AdsController* controller = ads.Get();
  if (!controller) return;
  // The result may arrive after the panel is gone, so the callback holds a reference and checks it
  // instead of capturing `this`.
  auto heard = [self = Engine::Ref<UIDebug>(this)](Toolkit::Ads::AdResult result) {
    if (UIDebug* d = self.Get()) d->lastAdResult = ResultName(result);
  };
  if (rewarded)
    controller->ShowRewardedAd(heard);
  else
    controller->ShowVideoAd(heard);
}

void UIDebug::OpenRating() {
  Toolkit::RatingManager* rating = Toolkit::RatingManager::Instance();
  if (!rating) {
    Engine::Log::Warning("UIDebug: no rating manager in the scene", &sceneObject());
    return;
  }
  // Kept as text for DrawServiceRows, which shows it beside the button.
  lastRatingResult = rating->OpenRating() ? "opened" : "not opened";
}

void UIDebug::SelectCohort(const std::string& cohort) {
  auto* features = Toolkit::ABTests::ABFeaturesController::Instance();
  // The cohort can be set only on this provider type, so the interface pointer is cast to it; any
  // other provider, or none, ends in the warning.
  auto* provider =
      features
          ? dynamic_cast<Toolkit::ABTests::ToolkitABCohortProvider*>(features->cohortProvider.Get())
          : nullptr;
  if (!provider) {
    Engine::Log::Warning("UIDebug: no cohort provider that can be set", &sceneObject());
    return;
  }
  provider->SetCurrentCohort(cohort);
  // Answers cached for the previous cohort must not outlive the switch.
  features->ClearCache();
}

void UIDebug::DrawDebug() {
  // Has to come before Begin: ImGui applies the next-window position and size to the window opened
  // after them.
  PlaceGuiWindow();
  // The GUI's font is drawn for a 960-pixel-high screen: taller screens get it whole times
  // larger. Buttons get room around their captions, for a finger.
  const float scale = std::max(1.0f, std::floor(ImGui::GetIO().DisplaySize.y / 960.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8 * scale, 7 * scale));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8 * scale, 5 * scale));
  ImGui::Begin("Debug", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                   ImGuiWindowFlags_NoCollapse);
  ImGui::SetWindowFontScale(scale);
  if (auto* localization = Toolkit::Localization::LocalizationManager::Instance())
    localization->DrawDebug();
  DrawAdvertRows();
  DrawABRows();
  DrawServiceRows();
  DrawSectionRows();
  ImGui::End();
  // The count matches the two style variables pushed above and must change along with them.
  ImGui::PopStyleVar(2);
}

// Over `guiArea` (ImGui counts from the top left, the UI from the bottom left); without an area,
// where ImGui puts a new window.
void UIDebug::PlaceGuiWindow() {
  const Engine::UI::RectTransform* area = guiArea.Get();
  if (!area) return;
  const auto corners = area->GetWorldCorners();  // from the bottom left, clockwise
  const float screenHeight = ImGui::GetIO().DisplaySize.y;
  // On a screen 1000 high, an area from (100, 200) to (500, 700) puts the window at (100, 300),
  // sized 400 by 500. Setting it every time lets the window follow an area that moves or changes
  // size.
  ImGui::SetNextWindowPos(ImVec2(corners[1].x, screenHeight - corners[1].y), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(corners[2].x - corners[0].x, corners[1].y - corners[0].y),
                           ImGuiCond_Always);
}

// The sections of the level being played, in order, the one on screen in green: each replays
// alone at once. Buttons flow onto further lines when the window is full.
void UIDebug::DrawSectionRows() {
  // Reads `app` directly, since going through Core() would log a warning on every frame without a
  // controller.
  const CoreController* core = app ? app->coreGame.Get() : nullptr;
  if (!core) return;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Play alone :");
  const ImGuiStyle& style = ImGui::GetStyle();
  // The content region is relative to the window, so the window's position is added to compare it
  // with screen cursor positions.
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  const auto& level = core->CurrentLevelPrefabs();
  for (std::size_t i = 0; i < level.size(); ++i) {
    const Engine::Ref<Engine::Template>& section = level[i];
    if (!section) continue;
    // A button is as wide as its caption plus the padding on both sides.
    const float width = ImGui::CalcTextSize(section->name().c_str()).x + style.FramePadding.x * 2;
    ImGui::SameLine();
    // With the edge at 400, the cursor at 350 and a width of 80, the button would end at 430 and
    // goes to a new line instead.
    if (ImGui::GetCursorScreenPos().x + width > right) ImGui::NewLine();
    // ImGui derives a button's identity from its caption, so a section that occurs twice in the
    // level needs its index to tell the two apart.
    ImGui::PushID(static_cast<int>(i));
    // `i` counts empty entries too, which keeps it a position in the level, comparable with the
    // run's own index.
    const bool onScreen = static_cast<int32_t>(i) == core->CurrentSectionIndex();
    if (ChoiceButton(section->name(), onScreen)) Section::TestSection(section);
    ImGui::PopID();
  }
}

void UIDebug::DrawAdvertRows() {
  const Toolkit::Ads::AdsController* controller = ads.Get();
  if (!controller) return;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Ads :");
  ImGui::SameLine();
  if (ImGui::Button("Interstitial")) ShowTestAd(false);
  ImGui::SameLine();
  if (ImGui::Button("Rewarded")) ShowTestAd(true);
  // A dash stands in until the first test ad reports its result.
  ImGui::Text("Rewarded ready : %s   Last : %s", controller->RewardedVideoReady() ? "yes" : "no",
              lastAdResult.empty() ? "-" : lastAdResult.c_str());
}

// The frame-rate counter shown or hidden, and the rating page of the running platform opened.
void UIDebug::DrawServiceRows() {
  if (Toolkit::FpsCounter* counter = fps.Get()) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("FPS :");
    ImGui::SameLine();
    const bool shown = counter->sceneObject().activeSelf();
    if (ChoiceButton(shown ? "Shown" : "Hidden", shown)) counter->ToggleVisibility();
  }
  const Toolkit::RatingManager* rating = Toolkit::RatingManager::Instance();
  if (!rating) return;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Rating :");
  ImGui::SameLine();
  if (ImGui::Button("Rate")) OpenRating();
  ImGui::SameLine();
  ImGui::Text("Last : %s", lastRatingResult.empty() ? "-" : lastRatingResult.c_str());
  // The page address is shown even before the button is pressed, or a note when the platform has
  // none.
  const Toolkit::RatingPlatformConf* page = rating->PlatformConf();
  ImGui::TextWrapped("%s", page ? page->ratingUrl.c_str() : "No rating page on this platform");
}

void UIDebug::DrawABRows() {
  auto* features = Toolkit::ABTests::ABFeaturesController::Instance();
  Toolkit::ABTests::IABCohortProvider* provider =
      features ? features->cohortProvider.Get() : nullptr;
  if (!provider) return;
  // Copied before the loop, so a click halfway through the row does not light two cohorts; the
  // highlight moves on the next draw.
  const std::string current = provider->GetPlayerCohort();
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Cohort :");
  for (const std::string& cohort : provider->GetAvailableCohorts()) {
    ImGui::SameLine();
    ImGui::PushID(cohort.c_str());
    if (ChoiceButton(cohort, cohort == current)) SelectCohort(cohort);
    ImGui::PopID();
  }
  const Toolkit::ABTests::ABFeaturesDef* def = features->def.Get();
  if (!def) return;
  for (const Toolkit::ABTests::ABFeature& feature : def->features) {
    // Asked after the buttons, so a cohort picked in this same draw already counts.
    const bool on = features->IsFeatureActive(feature.id, true);
    ImGui::TextColored(on ? kCurrent : kOther, "%s : %s", feature.id.c_str(), on ? "ON" : "OFF");
  }
}

// `app` is not visited: Awake finds it in the scene.
void UIDebug::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "infos", infos);
  Field(v, "ui", ui);
  Field(v, "searchResultList", searchResultList);
  Field(v, "searchResultMenu", searchResultMenu);
  Field(v, "searchResultButtonPrefab", searchResultButtonPrefab);
  Field(v, "guiRows", guiRows);
  Field(v, "guiArea", guiArea);
  Field(v, "ads", ads);
  Field(v, "fps", fps);
}

void UIDebug::DeclareMethods(Engine::MethodList& m) {
  m.Add("UpdateInfo", &UIDebug::UpdateInfo);
  m.Add("ResetData", &UIDebug::ResetData);
  m.Add("RestartLevel", &UIDebug::RestartLevel);
  m.Add("QuitLevel", &UIDebug::QuitLevel);
  m.Add("LevelUp", &UIDebug::LevelUp);
  m.Add("ToggleUI", &UIDebug::ToggleUI);
  m.Add("OpenLevels", &UIDebug::OpenLevels);
  m.Add("ClearSearchResult", &UIDebug::ClearSearchResult);
}

}  // namespace Game
