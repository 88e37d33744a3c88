/*
 * Feeds SDL events to the SDL input source and checks the touches, pointer and keys that come out
 * in an InputState. A test pushes events onto SDL's queue, and Frame() drains them into the source
 * and polls it into the state, so nothing pushed is visible before the next Frame(). The state
 * carries over from frame to frame within a test, which lets a press in one frame be held or
 * released in a later one.
 */
#include "engine/input/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace {

using Engine::InputState;
using Engine::KeyCode;
using Engine::SdlInput;
using Engine::TouchPhase;

// Events go through SDL's own queue, as the window's event pump delivers them.
class SdlInputTest : public testing::Test {
 protected:
  // Starting SDL can queue events of its own. Flushing them leaves a test with just the events it
  // pushes.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_Quit(); }

  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter dropped it and a negative
  // number on error, so anything but 1 fails the test.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void PushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    Push(e);
  }

  // One frame: what the pump and the input system do.
  void Frame() {
    // Runs before the poll, so that presses, releases and finished touches of the last frame are
    // cleared before new ones arrive.
    state.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.Push(e);
    input.Poll(state);
  }

  InputState state;
  // The window size, asked for through a callback. Its height of 960 turns SDL's downward y into
  // 959 - y.
  SdlInput input{[] { return glm::ivec2(540, 960); }};
};

TEST_F(SdlInputTest, LeftMouseButtonIsTheFirstTouchWithBottomLeftOrigin) {
  ASSERT_EQ(SDL_GetNumTouchDevices(), 0);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 0);
  Frame();
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(state.touch(0).position, glm::vec2(10, 959)) << "the top row is y = height - 1";
  EXPECT_TRUE(state.pointerPressed());
  Frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Stationary);
  PushMouseMotion(20, 959);
  Frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(state.touch(0).position, glm::vec2(20, 0));
  PushMouseButton(SDL_MOUSEBUTTONUP, 20, 959);
  Frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(state.pointerReleased());
  Frame();
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputTest, MouseMovesWithoutAButtonOnlyMoveThePointer) {
  // Row 860 from the top becomes 959 - 860 = 99 from the bottom.
  PushMouseMotion(100, 860);
  Frame();
  EXPECT_EQ(state.touchCount(), 0);
  EXPECT_EQ(state.pointerPosition(), glm::vec2(100, 99));
  EXPECT_FALSE(state.pointerHeld());
}

TEST_F(SdlInputTest, FingersAreTouchesAndTheirMouseTwinIsOnlyThePointer) {
  PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger. Counting it as a touch as
  // well would give two touches for one finger.
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);
  Frame();
  ASSERT_EQ(state.touchCount(), 1);
  // SDL gives finger positions as fractions of the window, y downwards: 0.5 × 539 = 269.5 and (1 -
  // 0.25) × 959 = 719.25.
  EXPECT_EQ(state.touch(0).position, glm::vec2(0.5f * 539, 0.75f * 959));
  EXPECT_TRUE(state.pointerHeld());
  PushFinger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
  Frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Moved);
  PushFinger(SDL_FINGERUP, 77, 0.6f, 0.25f);
  PushMouseButton(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(state.pointerHeld());
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreNotNewPresses) {
  PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
  PushKey(SDL_KEYDOWN, SDLK_r);
  Frame();
  EXPECT_TRUE(state.keyPressed(KeyCode::Escape));
  EXPECT_TRUE(state.keyPressed(KeyCode::R));
  // The release and the repeat reach the source in the same frame. The repeat must neither hide
  // the release nor count as a press.
  PushKey(SDL_KEYUP, SDLK_r);
  PushKey(SDL_KEYDOWN, SDLK_r, 1);
  Frame();
  EXPECT_TRUE(state.keyReleased(KeyCode::R));
  EXPECT_FALSE(state.keyPressed(KeyCode::R)) << "a repeat is not a press";
  EXPECT_TRUE(state.keyHeld(KeyCode::Escape));
}

// The keypad's Enter shares Return, and keys without an entry, here F1 and 0, give None rather
// than some neighbouring key.
TEST_F(SdlInputTest, KeyTable) {
  const std::pair<SDL_Keycode, KeyCode> cases[] = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_q, KeyCode::Q},     {SDLK_u, KeyCode::U},
      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},     {SDLK_KP_ENTER, KeyCode::Return},
      {SDLK_LEFT, KeyCode::Left},     {SDLK_F1, KeyCode::None}, {SDLK_0, KeyCode::None}};
  for (const auto& [sdl, key] : cases) EXPECT_EQ(SdlInput::MapKey(sdl), key) << sdl;
}

TEST_F(SdlInputTest, LosingFocusCancelsTheHeldMouseTouch) {
  PushMouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  Frame();
  // The touch stays listed for the frame that cancels it, so game code can tell a cancel from a
  // normal lift.
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Cancelled);
  EXPECT_FALSE(state.pointerHeld());
  EXPECT_FALSE(state.keyHeld(KeyCode::Space));
  // The up that arrives later belongs to no touch.
  PushMouseButton(SDL_MOUSEBUTTONUP, 5, 5);
  Frame();
  EXPECT_EQ(state.touchCount(), 0);
}

}  // namespace
