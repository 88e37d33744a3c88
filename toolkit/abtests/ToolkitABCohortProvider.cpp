/*
 * Settles which cohort the player is in: the value in memory comes first, then the one the read
 * callback returns, then a random draw, which is handed to the store callback. Setup has to run
 * before the first GetPlayerCohort, since without a read callback nothing is read or drawn.
 * CohortAt holds the arithmetic for a given r, apart from the random source.
 */
#include "toolkit/abtests/ToolkitABCohortProvider.h"

#include <utility>

#include "engine/core/Log.h"

namespace Toolkit::ABTests {

void ToolkitABCohortProvider::Setup(GetSavedCohortDelegate getSavedCohortDelegate,
                                    SaveCohortDelegate saveCohortDelegate) {
  getSavedCohortDelegate_ = std::move(getSavedCohortDelegate);
  saveCohortDelegate_ = std::move(saveCohortDelegate);
  // Without this reset, a cohort read through the previous callbacks would go on being returned.
  currentCohort_.reset();
}

std::string ToolkitABCohortProvider::GetPlayerCohort() {
  // The empty string counts as read: an empty draw is kept for the rest of the run.
  if (currentCohort_) return *currentCohort_;
  if (!getSavedCohortDelegate_) {
    Engine::Log::Error(
        "Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate", this);
    return {};
  }
  currentCohort_ = getSavedCohortDelegate_();
  Engine::Log::Info("Saved cohort was : " + currentCohort_.value_or(""), this);
  // Without a store callback the draw is dropped: if nothing was read, the next call reads and
  // draws again, but an empty string that was read counts as the cohort in use.
  if (!currentCohort_ || currentCohort_->empty()) SetCurrentCohort(DrawCohort());
  return currentCohort_.value_or("");
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts() {
  if (!cohortsDef) return {std::string(ControlCohortName)};
  return GetAvailableCohorts(*cohortsDef);
}

void ToolkitABCohortProvider::SetCurrentCohort(const std::string& cohort) {
  if (!saveCohortDelegate_) {
    Engine::Log::Error(
        "Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate", this);
    return;
  }
  // Set before the callback runs, so a callback that asks for the player's cohort gets the new one
  // instead of starting another read.
  currentCohort_ = cohort;
  saveCohortDelegate_(cohort);
  Engine::Log::Info("New cohort " + cohort + " set", this);
}

std::string ToolkitABCohortProvider::DrawRandomCohort(Random::SeededRandom& random,
                                                      const ABCohortsDef& def) {
  std::string result = CohortAt(random.NextDouble(), def);
  Engine::Log::Info("Draw cohort result : " + result);
  return result;
}

std::string ToolkitABCohortProvider::CohortAt(double r, const ABCohortsDef& def) {
  // Every cohort, the control one included, has the same chance; cohorts past the point where
  // the sum reaches 1 are never drawn, and a sum below 1 leaves room for no cohort at all.
  double sum = 0;
  // With a chance of 0.25 and cohorts A and B, the sums are 0.25 (Control), 0.5 (A) and 0.75 (B):
  // r = 0.3 gives A, and r = 0.8 gives the empty string.
  for (std::string& cohort : GetAvailableCohorts(def)) {
    sum += static_cast<double>(def.cohortPercentageChance);
    // Equality counts, so r = 0 lands on Control even when the chance is 0. The name is moved out
    // of a temporary list that lives until the loop ends, which leaves def.cohorts untouched.
    if (r <= sum) return std::move(cohort);
  }
  return {};
}

std::vector<std::string> ToolkitABCohortProvider::GetAvailableCohorts(const ABCohortsDef& def) {
  std::vector<std::string> all;
  all.reserve(def.cohorts.size() + 1);
  all.emplace_back(ControlCohortName);
  all.insert(all.end(), def.cohorts.begin(), def.cohorts.end());
  return all;
}

void ToolkitABCohortProvider::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "cohortsDef", cohortsDef);
}

std::string ToolkitABCohortProvider::DrawCohort() {
  if (!cohortsDef) {
    Engine::Log::Error("ToolkitABCohortProvider has no cohortsDef: no cohort is drawn", this);
    // GetPlayerCohort passes this empty result to SetCurrentCohort like any other draw, so it is
    // stored too.
    return {};
  }
  return DrawRandomCohort(random, *cohortsDef);
}

}  // namespace Toolkit::ABTests
