#pragma once
#include <string>

namespace Engine {

/// How the player's window opens. Portrait by default, like the phone the game is made for.
struct WindowOptions {
  int width = 540;   ///< pixels
  int height = 960;  ///< pixels
  std::string title = "Airturn";
  bool resizable = true;
  bool hidden = false;  ///< for off-screen work (screenshots, benchmarks)
  bool vsync = true;    ///< wait for the display between frames where the driver can
  /// Samples per pixel; -1 lets the renderer choose: 4 on a GPU, none on a software rasteriser,
  /// where multisampling would cost most of the frame.
  int samples = -1;
};

}  // namespace Engine
