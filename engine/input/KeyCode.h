#pragma once

namespace Engine {

/// The keys the game and the authoring tool read. Escape is also the back key of a phone.
enum class KeyCode {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Delete,
  Home,
  End,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Count  ///< not a key: the number of codes
};

}  // namespace Engine
