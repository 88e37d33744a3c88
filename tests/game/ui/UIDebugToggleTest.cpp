// The debug panel's guard: the tap series on the invisible control, the password (a stored
// hash), the hold that opens it locked, and which parts each state shows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/PasswordHash.h"
#include "game/ui/GameUITypes.h"
#include "game/ui/UIDebugToggle.h"
#include "tests/support/TestSupport.h"

namespace Game::Test {
namespace {

using Engine::SceneObject;

// Capitals, spaces and a digit, so that the tests can offer near misses: another case or a
// trailing space.
constexpr const char* kWord = "Kick flip 7";

// The hash is slow to make on purpose: once for the whole file.
const std::string& WordHash() {
  // Made at the first call and kept for all the tests. If hashing fails, the expectation reports
  // it and the returned hash is whatever value came with the error.
  static const std::string hash = [] {
    auto made = Engine::PasswordHash::Hash(kWord);
    EXPECT_TRUE(made) << made.error;
    return made.value;
  }();
  return hash;
}

// Members are built in the order they are declared, so the loop comes first and each parent before
// its children. The references point to objects of the scene, which the rig does not own.
struct PanelRig {
  // The clock moves by a fixed 1/60 s per frame, whatever the real time, so the gaps between taps
  // are exact on a slow machine too.
  Engine::Loop loop{std::make_unique<Engine::ManualClock>(1.0 / 60)};
  SceneObject& root = SceneObject::Create("Debug");
  SceneObject& toggleObject = SceneObject::Create("Toggle", &root);
  Engine::UI::CanvasGroup& group = toggleObject.AddComponent<Engine::UI::CanvasGroup>();
  Engine::UI::PushButton& button = toggleObject.AddComponent<Engine::UI::PushButton>();
  SceneObject& nonLocked = SceneObject::Create("Panel", &root);
  SceneObject& locked = SceneObject::Create("Privileged", &root);
  SceneObject& password = SceneObject::Create("Password", &root);
  Engine::UI::TextInputField& input =
      SceneObject::Create("Input", &password).AddComponent<Engine::UI::TextInputField>();
  Engine::UI::PushButton& submit =
      SceneObject::Create("Submit", &password).AddComponent<Engine::UI::PushButton>();
  Toolkit::UI::UIHoldButton& hold =
      SceneObject::Create("Hold", &root).AddComponent<Toolkit::UI::UIHoldButton>();
  UIDebugToggle* toggle = nullptr;

  // Wakes the guard once wired, a second into the run.
  explicit PanelRig(std::string hash = WordHash(), bool forceUnlockHideToggle = false) {
    loop.RunFrames(60);
    SceneObject& guard = SceneObject::Create("Guard", &root);
    // Kept inactive while its fields are set: the guard wakes at SetActive(true) below and must
    // find its panels, buttons and hash already wired.
    guard.SetActive(false);
    toggle = &guard.AddComponent<UIDebugToggle>();
    toggle->debugToggle = group;
    toggle->nonLockedPanel = nonLocked;
    toggle->lockedPanel = locked;
    toggle->passwordPanel = password;
    toggle->passwordHash = std::move(hash);
    toggle->holdUnlockButton = hold;
    toggle->passInput = input;
    toggle->passSumbitButton = submit;
    toggle->forceUnlockHideToggle = forceUnlockHideToggle;
    // The hold test waits just under and just over this length.
    hold.holdDuration = 1.0f;
    guard.SetActive(true);
  }
  // A tap on the toggle's button, then `seconds` of frames.
  void Tap(double seconds = 0.1) {
    // Calls the listeners directly, with no pointer event, so the control's position and its
    // invisibility play no part.
    button.onClick.Invoke();
    Wait(seconds);
  }
  // Rounds to the nearest frame: 0.3 - 0.1 falls a hair below 0.2 in floating point and would
  // otherwise be cut to 11 frames instead of 12.
  void Wait(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
  // Which parts show: "open"/"closed", then P (privileged), W (password), N (non-locked), and
  // the control's opacity.
  std::string Shown() const {
    // For example, "open -WN 1" is an open panel that is still locked: no privileged part, the
    // password entry and the common part showing, and the control opaque.
    std::string s = toggle->isVisible ? "open" : "closed";
    s += locked.activeSelf() ? " P" : " -";
    s += password.activeSelf() ? "W" : "-";
    s += nonLocked.activeSelf() ? "N" : "-";
    // Compared exactly, so an opacity part of the way shows as "?" and fails the comparison.
    s += group.alpha == 1.0f ? " 1" : group.alpha == 0.0f ? " 0" : " ?";
    return s;
  }
  // Types `word` and submits it, then runs frames until its check, made off the game thread,
  // has ended.
  void Enter(const std::string& word) {
    // Set without notice, so that the click below is the one submission.
    input.SetTextWithoutNotify(word);
    submit.onClick.Invoke();
    Settle();
  }
  void Settle() {
    // The check runs in real time on another thread, hence the real sleep, while each frame lets
    // the game side go on. The number of frames depends on the machine, so a test must not rely on
    // the game time that has passed afterwards.
    while (toggle->checking()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      loop.RunFrame();
    }
  }
};

TEST(UIDebugToggle, StartsClosedAndLockedWithTheControlInvisible) {
  PanelRig rig;
  EXPECT_TRUE(rig.toggle->passwordLocked);
  EXPECT_EQ(rig.Shown(), "closed --- 0");
}

TEST(UIDebugToggle, FourQuickTapsOpenItLockedAndThreeDoNot) {
  PanelRig rig;
  // The taps come 0.2 s apart, which is quick enough to count as one series.
  for (int i = 0; i < 3; ++i) rig.Tap(0.2);
  EXPECT_EQ(rig.Shown(), "closed --- 0");
  rig.Tap(0.2);
  EXPECT_EQ(rig.Shown(), "open -WN 1");
  EXPECT_EQ(rig.toggle->tryOpenCount, 4);  // not reset on opening
}

// The longest gap allowed lies between 0.2 and 0.3 s. The count goes 1, 2, and then the late tap
// sets it to 1 and not to 0, so three more taps open the panel.
TEST(UIDebugToggle, ASlowTapStartsTheSeriesAgainAndCounts) {
  PanelRig rig;
  rig.Tap(0.2);
  rig.Tap(0.3);  // the next tap comes too late
  rig.Tap(0.2);
  EXPECT_EQ(rig.toggle->tryOpenCount, 1);
  rig.Tap(0.2);
  rig.Tap(0.2);
  EXPECT_EQ(rig.Shown(), "closed --- 0");
  rig.Tap(0.2);
  EXPECT_EQ(rig.Shown(), "open -WN 1");
}

// Opening leaves the count at four, so one tap in time is enough to open the panel again. After
// 0.3 s that tap starts a new series at 1 and the panel stays closed.
TEST(UIDebugToggle, AfterClosingATapSoonAfterTheLastCountedOneReopensIt) {
  for (const auto& [gap, reopens] : {std::pair{0.2, true}, std::pair{0.3, false}}) {
    PanelRig rig;
    for (int i = 0; i < 4; ++i) rig.Tap(0.1);
    // The last counted tap was 0.1 s ago; the closing tap does not count.
    rig.Tap(gap - 0.1);
    EXPECT_EQ(rig.Shown(), "closed --- 0");
    rig.Tap();
    EXPECT_EQ(rig.toggle->isVisible, reopens) << "gap " << gap;
  }
}

// Once unlocked, a tap simply switches the panel, with no series. The flag changes one thing:
// whether the control turns invisible again when the panel closes.
TEST(UIDebugToggle, TheRightWordUnlocksAndThenOneTapOpensAndOneCloses) {
  for (const bool forceHide : {false, true}) {
    PanelRig rig(WordHash(), forceHide);
    for (int i = 0; i < 4; ++i) rig.Tap(0.1);
    rig.Enter(kWord);
    EXPECT_FALSE(rig.toggle->passwordLocked);
    EXPECT_EQ(rig.Shown(), "open P-N 1");
    rig.Tap();
    EXPECT_EQ(rig.Shown(), forceHide ? "closed --- 0" : "closed --- 1");
    // The wait comes after the tap, so this also shows that the panel is still open a second
    // later.
    rig.Tap(1.0);
    EXPECT_EQ(rig.Shown(), "open P-N 1");
  }
}

TEST(UIDebugToggle, AWrongWordChangesNothingAndWithoutAHashNoWordUnlocks) {
  struct Case {
    std::string hash, word;
  };
  // The word must match exactly: another case, nothing at all or a trailing space is refused. An
  // empty hash is not matched by an empty word, and a plain word stored in place of a hash does
  // not unlock even when the same word is typed.
  for (const Case& c : {Case{WordHash(), "kick flip 7"}, Case{WordHash(), ""},
                        Case{WordHash(), std::string(kWord) + " "}, Case{"", ""}, Case{"", kWord},
                        Case{kWord, kWord}}) {
    PanelRig rig(c.hash);
    for (int i = 0; i < 4; ++i) rig.Tap(0.1);
    rig.Enter(c.word);
    EXPECT_TRUE(rig.toggle->passwordLocked) << "'" << c.word << "' against '" << c.hash << "'";
    EXPECT_EQ(rig.Shown(), "open -WN 1");
  }
}

// Both directions are tried: the right word in the event with a wrong one in the field stays
// locked, and the reverse unlocks.
TEST(UIDebugToggle, EndingTheEditSubmitsTheFieldsTextNotTheEventsOne) {
  PanelRig rig;
  rig.input.SetTextWithoutNotify("wrong");
  rig.input.onEndEdit.Invoke(kWord);
  rig.Settle();
  EXPECT_TRUE(rig.toggle->passwordLocked);
  rig.input.SetTextWithoutNotify(kWord);
  rig.input.onEndEdit.Invoke("wrong");
  rig.Settle();
  EXPECT_FALSE(rig.toggle->passwordLocked);
}

TEST(UIDebugToggle, WhileAWordIsCheckedTheEntryTakesNoInputAndTheFrameGoesOn) {
  PanelRig rig;
  for (int i = 0; i < 4; ++i) rig.Tap(0.1);
  rig.input.SetTextWithoutNotify(kWord);
  rig.submit.onClick.Invoke();
  // Checking takes the hash's cost (tens of milliseconds at least); submit returned before it.
  ASSERT_TRUE(rig.toggle->checking());
  // The expectations here run before another frame, so they describe the state that submitting
  // leaves behind.
  EXPECT_FALSE(rig.input.interactable);
  EXPECT_FALSE(rig.submit.interactable);
  EXPECT_TRUE(rig.toggle->passwordLocked);
  rig.input.SetTextWithoutNotify("wrong");
  // The click is invoked directly, past the disabled button, so the guard itself has to refuse it.
  // Had it been taken, "wrong" would have left the panel locked.
  rig.submit.onClick.Invoke();  // ignored: one check at a time
  rig.Settle();
  EXPECT_FALSE(rig.toggle->passwordLocked) << "the first word was checked";
  EXPECT_TRUE(rig.input.interactable);
  EXPECT_TRUE(rig.submit.interactable);
}

TEST(UIDebugToggle, AHoldPastItsDurationOpensThePanelLocked) {
  PanelRig rig;
  // No release is sent: the panel opens while the button is still held, between 0.9 and 1.1 s for
  // a hold of 1 s.
  rig.hold.OnPointerDown({});
  rig.Wait(0.9);
  EXPECT_EQ(rig.Shown(), "closed --- 0");
  rig.Wait(0.2);
  EXPECT_EQ(rig.Shown(), "open -WN 1");
  EXPECT_TRUE(rig.toggle->passwordLocked);
}

TEST(UIDebugToggle, AHashOfAnotherFormOrCostIsALoadError) {
  // Needed before loading, so that the type name in the JSON below is known.
  RegisterGameUITypes();
  Airturn::Test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "assets");
  // The assets root is shared by the whole process, so the last line of the test sets it back for
  // the tests that follow.
  ASSERT_TRUE(Engine::Assets::SetRoot(dir.path() / "assets"));
  // The form is the accepted one and the number of passes is too high, so this case reaches the
  // check on cost and not the one on form.
  const std::string costly =
      "$argon2id$v=19$m=65536,t=40,p=1$ezWILfFh458ltGrglRAaFg$"
      "NKvU4Npj/hdvdxWvkQsgKuJBHCwmUF81PFajU4/2Qzg";
  const struct {
    std::string hash;
    std::string fault;  // empty: it loads
  } cases[] = {
      {WordHash(), ""},
      {"", ""},  // no hash: nothing unlocks, as documented
      {"Kick flip 7", "expected \"$argon2id$v=19$m=KIB,t=PASSES,p=1$SALT$DIGEST\""},
      {costly, "asks for t=40 passes: from 1 to 10 are verified"},
  };
  for (const auto& c : cases) {
    // The file is written again for each case under the same name. The hash is pasted into the
    // JSON as it is, so a case must not contain quotes or backslashes.
    dir.Write("assets/G.json",
              R"({"components": [{"type": "UIDebugToggle", "passwordHash": ")" + c.hash + "\"}]}");
    const auto loaded = Engine::Assets::LoadTemplate("G");
    if (c.fault.empty()) {
      EXPECT_TRUE(loaded) << c.hash << ": " << loaded.error;
    } else {
      // The message must lead to the file, the component and the field, and then give the reason;
      // whatever text stands around that is left open.
      EXPECT_NE(loaded.error.find("assets/G.json: /components/0/passwordHash: " + c.fault),
                std::string::npos)
          << loaded.error;
    }
    // Drops the loaded template, so that the next round reads the new file under the same name.
    Engine::Assets::UnloadAll();
  }
  ASSERT_TRUE(Engine::Assets::SetRoot("assets"));
}

TEST(UIDebugToggle, InsideTheAuthoringToolItStartsUnlockedUnlessLockInEditor) {
  for (const bool lockInEditor : {false, true}) {
    // The flag is global. It is on just while the loop is made and the guard wakes, and it is
    // cleared before the checks so that it does not reach other tests.
    Engine::Device::SetEditor(true);
    Engine::Loop loop;
    SceneObject& guard = SceneObject::Create("Guard");
    // As in the rig, the field has to be set before the guard wakes, since that is when the
    // starting lock is decided.
    guard.SetActive(false);
    auto& toggle = guard.AddComponent<UIDebugToggle>();
    toggle.lockInEditor = lockInEditor;
    guard.SetActive(true);
    Engine::Device::SetEditor(false);
    EXPECT_EQ(toggle.passwordLocked, lockInEditor);
    // One click tells the two states apart: it opens an unlocked panel, but is just the first of
    // four on a locked one. No panels are wired here, and the guard has to cope with that.
    toggle.ToggleClicked();
    EXPECT_EQ(toggle.isVisible, !lockInEditor);
  }
}

}  // namespace
}  // namespace Game::Test
