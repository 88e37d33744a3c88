#pragma once
#include <cstdint>
#include <future>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/TextInputField.h"
#include "toolkit/ui/UIHoldButton.h"

namespace Game {

/// Guards the developer panel. On a device its toggle control is invisible and opens the panel
/// only after a quick series of taps; the privileged part then stays behind a password. The
/// authored value is a salted slow hash of the word (`airturn --hash-password` makes one), never
/// the word itself; with no hash, no word unlocks. A hold on `holdUnlockButton` opens the panel
/// too, still locked. Nothing locks again until the next start. A word is checked on a thread of
/// its own (the hash is slow on purpose); while it is, the entry and its button take no input.
class UIDebugToggle final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIDebugToggle, Engine::Behaviour)

 public:
  // --- Authored -------------------------------------------------------------------------------
  Engine::Ref<Engine::UI::CanvasGroup> debugToggle;  ///< its object carries the tapped button
  Engine::Ref<Engine::SceneObject> nonLockedPanel;   ///< shown whenever the panel is open
  Engine::Ref<Engine::SceneObject> lockedPanel;      ///< shown only when open and unlocked
  Engine::Ref<Engine::SceneObject> passwordPanel;    ///< shown while open and locked
  bool lockInEditor = false;
  int32_t tryOpenTapCount = 4;
  float maxTryOpenDt = 0.25f;  ///< seconds of unscaled time between two counted taps
  /// The unlocking word's Argon2id hash ("$argon2id$..."), of a form and cost that
  /// `PasswordHash::CheckForm` takes (checked at load); empty: nothing unlocks.
  std::string passwordHash;
  Engine::Ref<Toolkit::UI::UIHoldButton> holdUnlockButton;  ///< may be absent
  Engine::Ref<Engine::UI::TextInputField> passInput;
  Engine::Ref<Engine::UI::PushButton> passSumbitButton;  ///< may be absent
  bool forceUnlockHideToggle = false;

  // --- Run time -------------------------------------------------------------------------------
  bool passwordLocked = true;
  float lastTryOpenTime = 0;
  int32_t tryOpenCount = 0;
  bool isVisible = false;

  /// Opens or closes the panel, showing the parts the lock allows.
  void SetEnabled(bool enabled);
  /// A tap on the toggle control: closes an open panel, opens an unlocked one, and counts the
  /// taps of a locked one until a quick enough series opens it.
  void ToggleClicked();
  /// Starts checking `passInput`'s text against `passwordHash`, unless a check is under way; the
  /// right word unlocks in the first frame after the check ends, a wrong one does nothing.
  void SubmitPassword();
  /// A word is being checked.
  bool checking() const { return check_.valid(); }

  void Awake() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  void ShowChecking(bool checking);

  std::future<bool> check_;  // waited for at destruction: its cost is bounded by the hash's form
};

}  // namespace Game
