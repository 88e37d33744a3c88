#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "toolkit/ads/AdCallback.h"

namespace Toolkit::Ads {

/// The in-game placeholder for a video advert: a screen with a progress gauge that must run for
/// `duration` seconds of real time (it keeps counting while the game's time scale is 0) before
/// its finish button appears. Each request shown is answered exactly once: `Finished` from the
/// finish button, `Skipped` from an honoured skip, `Failed` when another request replaces it.
class UIFakeVideoAd final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIFakeVideoAd, Engine::Behaviour)

 public:
  float duration = 5;                             ///< authored: seconds before it can be finished
  bool canSkip = false;                           ///< authored: whether `Skip` is honoured
  Engine::Ref<Engine::UI::Image> gaugeImage;      ///< authored, optional: fill runs 0 to 1
  Engine::Ref<Engine::SceneObject> finishButton;  ///< authored: shown once `duration` has passed
  Engine::Ref<Engine::SceneObject> skipButton;    ///< authored, optional: shown while `canSkip`

  /// Activates the screen for this request and starts its clock. A request still showing is
  /// answered `Failed` (after the new one is set up). A null callback is refused.
  void Show(AdCallback callback);
  /// Answers the request `Finished` and closes the screen.
  void Finish();
  /// When `canSkip`, answers the request `Skipped` and closes the screen; otherwise nothing.
  void Skip();

  /// Share of `duration` elapsed since `Show`, in real time: 0 at the start, 1 or more once it
  /// can be finished (at once when `duration` is not positive).
  float Progress() const;
  /// Whether a request waits for its answer.
  bool HasPendingRequest() const { return static_cast<bool>(callback_); }
  /// Real time at which the screen was last shown.
  double startTime() const { return startTime_; }

  void Update() override;

  static void DeclareMethods(Engine::MethodList& m);
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void Refresh();
  // Hands the result to the stored callback, cleared first so no request hears twice.
  void Answer(AdResult result);

  AdCallback callback_;
  double startTime_ = 0;  // the engine's clock is double; a float would move the finish boundary
};

}  // namespace Toolkit::Ads
