/*
 * Keeps a developer panel shut until it is reached by a quick series of taps or a hold, and its
 * locked part shut until a password matches. Taps, the hold and the finished check all end in
 * `SetEnabled`, which derives what is shown from `passwordLocked`. `SubmitPassword` starts the
 * check on another thread and `Update` collects the answer, so the scene is changed only from the
 * component's own methods.
 */
#include "game/ui/UIDebugToggle.h"

#include <chrono>

#include "engine/core/Aside.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/PasswordHash.h"

namespace Game {
namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void UIDebugToggle::Awake() {
  // Outside the editor the panel starts locked whatever `lockInEditor` says; in the editor it
  // starts locked only when that flag is set.
  passwordLocked = !(Engine::Device::isEditor() && !lockInEditor);
  // Must follow the line above, since `SetEnabled` reads `passwordLocked` to choose the toggle's
  // opacity.
  SetEnabled(false);
  if (Engine::UI::CanvasGroup* group = debugToggle.Get())
    if (auto* button = group->sceneObject().GetComponent<Engine::UI::PushButton>())
      button->onClick.AddListener([this] { ToggleClicked(); }, this);
  if (Engine::UI::PushButton* submit = passSumbitButton.Get())
    submit->onClick.AddListener([this] { SubmitPassword(); }, this);
  if (Toolkit::UI::UIHoldButton* hold = holdUnlockButton.Get())
    hold->onHold.AddListener([this] { SetEnabled(true); }, this);
  // The field's current text is what counts, not the one passed with the event.
  if (Engine::UI::TextInputField* input = passInput.Get())
    input->onEndEdit.AddListener([this](const std::string&) { SubmitPassword(); }, this);
}

void UIDebugToggle::SetEnabled(bool enabled) {
  SetActive(lockedPanel, enabled && !passwordLocked);
  SetActive(passwordPanel, enabled && passwordLocked);
  SetActive(nonLockedPanel, enabled);
  // At opacity 0 the control still takes taps: that is how the series reaches it.
  if (Engine::UI::CanvasGroup* group = debugToggle.Get())
    group->alpha = enabled || !(passwordLocked || forceUnlockHideToggle) ? 1.0f : 0.0f;
  isVisible = enabled;
}

// With 4 taps and 0.25 s, taps at 10.0, 10.2, 10.4 and 10.6 count 1, 2, 3, 4 and the last opens
// the panel. Had the fourth come at 10.7, its gap of 0.3 would have restarted the count at 1.
void UIDebugToggle::ToggleClicked() {
  if (isVisible) {
    SetEnabled(false);
    return;
  }
  if (!passwordLocked) {
    SetEnabled(true);
    return;
  }
  const float now = static_cast<float>(Engine::Time::unscaledTime());
  tryOpenCount = now - lastTryOpenTime > maxTryOpenDt ? 1 : tryOpenCount + 1;
  if (tryOpenCount >= tryOpenTapCount) SetEnabled(true);
  lastTryOpenTime = now;
}

void UIDebugToggle::SubmitPassword() {
  const Engine::UI::TextInputField* input = passInput.Get();
  // The end of an edit and the button both lead here, so a second call during a check is dropped.
  if (!input || checking()) return;
  // The word and the hash are captured by value: the worker reads no field of this object or of
  // the input while the main thread may change them.
  check_ = Engine::Aside([word = input->text, hash = passwordHash] {
    return Engine::PasswordHash::Verify(word, hash);
  });
  ShowChecking(true);
}

void UIDebugToggle::Update() {
  using namespace std::chrono_literals;
  // A wait of zero seconds only polls, so a slow check never holds up the frame.
  if (!checking() || check_.wait_for(0s) != std::future_status::ready) return;
  // `get` also empties the future, which makes `checking()` false again and lets the next word in.
  const bool right = check_.get();
  ShowChecking(false);
  if (!right) return;
  passwordLocked = false;
  // Called again after the unlock to swap the password panel for the unlocked one; it opens the
  // panel even if it was closed during the check.
  SetEnabled(true);
}

void UIDebugToggle::ShowChecking(bool checking) {
  if (Engine::UI::TextInputField* input = passInput.Get()) input->interactable = !checking;
  if (Engine::UI::PushButton* submit = passSumbitButton.Get()) submit->interactable = !checking;
}

void UIDebugToggle::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "debugToggle", debugToggle);
  Field(v, "nonLockedPanel", nonLockedPanel);
  Field(v, "lockedPanel", lockedPanel);
  Field(v, "passwordPanel", passwordPanel);
  Field(v, "lockInEditor", lockInEditor);
  Field(v, "tryOpenTapCount", tryOpenTapCount);
  Field(v, "maxTryOpenDt", maxTryOpenDt);
  Field(v, "passwordHash", passwordHash);
  Field(v, "holdUnlockButton", holdUnlockButton);
  Field(v, "passInput", passInput);
  Field(v, "passSumbitButton", passSumbitButton);
  Field(v, "forceUnlockHideToggle", forceUnlockHideToggle);
  // Comes after the fields are visited, so a hash that was just loaded is the one checked. An
  // empty hash is a valid setting and is not rejected.
  if (!passwordHash.empty())
    if (const Engine::Status form = Engine::PasswordHash::CheckForm(passwordHash); !form)
      v.Reject("passwordHash", form.error);
}

void UIDebugToggle::DeclareMethods(Engine::MethodList& m) {
  m.Add("SetEnabled", &UIDebugToggle::SetEnabled);
  m.Add("ToggleClicked", &UIDebugToggle::ToggleClicked);
  m.Add("SubmitPassword", &UIDebugToggle::SubmitPassword);
}

}  // namespace Game
