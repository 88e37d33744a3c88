#pragma once
#include <string>
#include <string_view>

#include "engine/platform/OrientationSettings.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/platform/SystemLanguage.h"

namespace Engine {

/// Device and application services of the platform. On the desktop these are stand-ins: the
/// language comes from the locale environment, addresses open with the desktop's handler, and
/// the platform and "inside the authoring tool" can be set (the player's flags, tests).
class Device {
 public:
  /// The system language, from LC_ALL, LC_MESSAGES or LANG (first one set); Unknown otherwise.
  static SystemLanguage systemLanguage();
  /// Overrides the detected language (tests, the player's --language flag); Unknown clears it.
  static void SetSystemLanguage(SystemLanguage language);

  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);

  /// True when running inside the authoring tool (the player's --editor flag).
  static bool isEditor();
  static void SetEditor(bool editor);

  /// Whether `address` may be handed to the platform's handler: http, https, mailto and the two
  /// store schemes, with no whitespace or control characters.
  static bool IsOpenableAddress(std::string_view address);
  /// Hands the address to the platform's default handler (the desktop's opener, started without
  /// a shell and never waited for). Refused addresses are logged and not opened. Returns whether
  /// it was handed over: the opener started.
  static bool OpenAddress(std::string_view address);
  /// Replaces the opener (tests record the addresses instead of starting a program).
  using Opener = bool (*)(const std::string& address);
  static void SetOpener(Opener opener);

  /// The screen's rotation settings (portrait, all four orientations permitted, at start).
  static const OrientationSettings& orientationSettings();
  /// Stores the settings and hands them to the window, when one has installed its applier.
  static void SetOrientationSettings(const OrientationSettings& settings);
  /// What the window does with new settings (the window installs it; none: only stored).
  using OrientationApplier = void (*)(const OrientationSettings& settings);
  static void SetOrientationApplier(OrientationApplier applier);
};

}  // namespace Engine
