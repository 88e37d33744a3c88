#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "toolkit/abtests/ABCohortsDef.h"
#include "toolkit/abtests/IABCohortProvider.h"
#include "toolkit/random/SeededRandom.h"

namespace Toolkit::ABTests {

/// The toolkit's cohort provider: the first time a player has no stored cohort it draws one at
/// random and stores it. Where the cohort is kept is up to the integrating code, which supplies
/// the read and store callbacks through `Setup` before the first `GetPlayerCohort()`.
class ToolkitABCohortProvider final : public IABCohortProvider {
  AIRTURN_OBJECT(ToolkitABCohortProvider, IABCohortProvider)

 public:
  /// Reads the stored cohort; none, or the empty string, when nothing is stored.
  using GetSavedCohortDelegate = std::function<std::optional<std::string>()>;
  /// Stores a cohort.
  using SaveCohortDelegate = std::function<void(const std::string&)>;

  static constexpr std::string_view ControlCohortName = "Control";

  Engine::Ref<ABCohortsDef> cohortsDef;  ///< authored
  /// Draws new cohorts; seeded from the clock when the provider is made.
  Random::SeededRandom random;

  /// Takes both callbacks and forgets the cohort in use, so the next `GetPlayerCohort()` reads
  /// the stored one again.
  void Setup(GetSavedCohortDelegate getSavedCohortDelegate, SaveCohortDelegate saveCohortDelegate);

  /// The cohort in use; on first use, the stored one, or a new draw (stored) when none is.
  /// Without a read callback: an error line and the empty string, every time.
  std::string GetPlayerCohort() override;
  /// "Control", then the authored cohorts.
  std::vector<std::string> GetAvailableCohorts() override;
  /// Makes `cohort` the one in use and stores it; without a store callback, an error line and
  /// no change.
  void SetCurrentCohort(const std::string& cohort);
  /// The cohort in use; none until it has been read (or after `Setup`).
  const std::optional<std::string>& currentCohort() const { return currentCohort_; }

  /// Draws r in [0, 1) from `random` and returns the cohort it lands on (`CohortAt`).
  static std::string DrawRandomCohort(Random::SeededRandom& random, const ABCohortsDef& def);
  /// The cohort a draw of `r` lands on: each available cohort in turn adds the chance to a running
  /// sum, and the first one whose sum reaches r (r <= sum) is it; the empty string when none does.
  static std::string CohortAt(double r, const ABCohortsDef& def);
  /// "Control" followed by `def.cohorts`, in order.
  static std::vector<std::string> GetAvailableCohorts(const ABCohortsDef& def);

  void Reflect(Engine::FieldVisitor& v) override;

 private:
  std::string DrawCohort();

  GetSavedCohortDelegate getSavedCohortDelegate_;
  SaveCohortDelegate saveCohortDelegate_;
  std::optional<std::string> currentCohort_;  // none: not read yet
};

}  // namespace Toolkit::ABTests
