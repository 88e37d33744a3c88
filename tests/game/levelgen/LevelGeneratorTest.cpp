/*
 * Generates levels from small hand-made catalogues and checks which templates come out, what is
 * logged and how many random samples are used. A test fills the fixture's `def`, usually through
 * `SetBand`, then calls `Generate`, which starts a new generator from the seed, so equal inputs
 * can be compared between calls. Tests that count samples own their generator, call
 * `LevelGenerator` directly and pass the generator to `HasConsumed`. The log capture accumulates
 * over a test, so tests with several phases clear it before counting again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/levelgen/LevelGenerator.h"
#include "tests/game/levelgen/SectionFixture.h"

namespace Game {
namespace {

using Engine::LogLevel;
using Toolkit::Random::SeededRandom;
using SectionRef = Engine::Ref<Engine::Template>;

// "O A B F": the names of a level's templates.
std::string Names(const SectionList& level) {
  std::string out;
  // A null reference prints as "-" rather than being dereferenced, so a hole in a level shows up
  // in the failure text.
  for (const SectionRef& s : level) out += (out.empty() ? "" : " ") + (s ? s->name() : "-");
  return out;
}

// "1 2 1": the difficulties of a level's templates.
std::string Difficulties(const SectionList& level) {
  std::string out;
  for (const SectionRef& s : level) {
    // The result is optional: a template without a difficulty prints as "?" instead of a number.
    const auto d = Section::DifficultyOf(s);
    out += (out.empty() ? "" : " ") + (d ? std::to_string(*d) : "?");
  }
  return out;
}

// True when `random` stands where a fresh generator of `seed` stands after `samples` samples.
bool HasConsumed(SeededRandom random, int32_t seed, int samples) {
  // `random` is taken by value, so the sample drawn for the comparison does not advance the
  // caller's generator and checks can be made between draws.
  SeededRandom twin(seed);
  for (int i = 0; i < samples; ++i) twin.Next();
  return random.Next() == twin.Next();
}

// One element each, so the drawn difficulty is the same for every seed and tests can expect exact
// results.
const std::vector<DifficultyPoolElem> kAlways1{{1, 5}}, kAlways2{{2, 5}}, kAlways3{{3, 5}};

class LevelGeneratorTest : public ::testing::Test, protected Test::SectionFixture {
 protected:
  LevelGeneratorTest() {
    a1 = Make("A", 1);
    b1 = Make("B", 1);
    c2 = Make("C", 2);
    d2 = Make("D", 2);
    // The opening and closing templates carry 9, a difficulty no pool in these tests names, so a 9
    // in `Difficulties` can only be one of them.
    o = Make("O", 9);
    f = Make("F", 9);
  }

  SectionList Generate(int32_t seed = 1, std::span<const SectionRef> force = {},
                       std::span<const SectionRef> previous = {}) {
    // A new generator per call: nothing carries over from an earlier level.
    SeededRandom random(seed);
    return LevelGenerator::GenerateLevel(def, 0, random, force, previous);
  }

  Engine::LogCapture log;
  SectionRef a1, b1, c2, d2, o, f;
};

// Even positions draw from the main pool and odd ones from the alternative. With an opening
// section and a count of 4, position 0 is the opening (9), 1 is odd (2), 2 is even (1) and 3 is
// odd (2), giving "9 2 1 2".
TEST_F(LevelGeneratorTest, PositionsChooseTheDifficultyPool) {
  def.sections = {a1, b1, c2, d2};
  struct Case {
    bool opening, closing;
    int32_t sectionCount;
    std::string difficulties;
  };
  const Case cases[] = {
      {false, false, 3, "1 2 1"},
      {true, false, 4, "9 2 1 2"},  // positions count the opening section
      {true, true, 5, "9 2 1 2 9"},
      {false, true, 3, "1 2 9"},
  };
  for (const Case& c : cases) {
    def.initialSection = c.opening ? o : SectionRef{};
    def.finalSection = c.closing ? f : SectionRef{};
    // `SetBand` replaces all bands, so no settings leak from the previous case.
    SetBand(c.sectionCount, kAlways1, kAlways2);
    EXPECT_EQ(Difficulties(Generate()), c.difficulties) << c.sectionCount;
  }
  SetBand(3, kAlways1);  // no alternative pool: every position uses the main one
  def.initialSection = def.finalSection = {};
  // Three sections of difficulty 1 are wanted but the catalogue holds two, so this also passes
  // through a refill.
  EXPECT_EQ(Difficulties(Generate()), "1 1 1");
}

TEST_F(LevelGeneratorTest, FixedSectionsAloneMakeNoDraw) {
  def.sections = {a1, b1};
  def.initialSection = o;
  // The count includes the fixed sections but does not cut them: a count of 0 still yields "O F".
  // With forced sections the count is not used either, as 7 gives four sections, and C is accepted
  // although the catalogue lacks it.
  struct Case {
    bool closing;
    int32_t sectionCount;
    std::vector<SectionRef> forced;
    std::string names;
  };
  const Case cases[] = {
      {true, 2, {}, "O F"},
      {false, 1, {}, "O"},
      {false, 0, {}, "O"},
      {true, 0, {}, "O F"},
      {true, 7, {a1, c2}, "O A C F"},  // forced sections are taken as they are
  };
  for (const Case& c : cases) {
    def.finalSection = c.closing ? f : SectionRef{};
    SetBand(c.sectionCount, kAlways1).forcedSections = c.forced;
    // The seed must match the one given to `HasConsumed` below, which compares against an
    // untouched generator.
    SeededRandom random(4);
    EXPECT_EQ(Names(LevelGenerator::GenerateLevel(def, 0, random)), c.names);
    EXPECT_TRUE(HasConsumed(random, 4, 0)) << c.names;
  }
}

TEST_F(LevelGeneratorTest, ForcedLevelReplacesTheBandWithoutReadingIt) {
  def.initialSection = o;
  def.finalSection = f;
  const std::vector<SectionRef> force{d2, c2};
  EXPECT_EQ(Names(Generate(1, force)), "O D C F");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);  // no band at all: GetLevel would have warned

  def.levels.assign(1, LevelDef{});
  // The band now has a forced list of its own; the list passed by the caller still wins.
  def.levels[0].forcedSections = {a1, b1};
  EXPECT_EQ(Names(Generate(1, force)), "O D C F");
}

TEST_F(LevelGeneratorTest, ExhaustedDifficultyIsRefilledFromTheCatalogue) {
  def.sections = {a1, b1, c2};
  SetBand(3, kAlways1);
  // The first two draws use up A and B. The third finds no difficulty 1 left, logs once and
  // refills, so it may repeat either of them.
  const SectionList level = Generate(3);
  ASSERT_EQ(level.size(), 3u);
  EXPECT_NE(level[0], level[1]);
  EXPECT_TRUE((std::vector{level[0], level[1]} == std::vector{a1, b1} ||
               std::vector{level[0], level[1]} == std::vector{b1, a1}));
  EXPECT_TRUE(level[2] == a1 || level[2] == b1);
  EXPECT_EQ(log.Count(LogLevel::Info, "No more section with diff 1"), 1u);
}

TEST_F(LevelGeneratorTest, AvoidedSectionsComeBackThroughARefill) {
  def.sections = {a1, c2};
  SetBand(2, kAlways1);
  const std::vector<SectionRef> previous{a1};
  // Avoiding A leaves only C in the pool, so the first draw already has to refill. Drawing A
  // removes it again, so the second draw refills too: two messages for two sections.
  EXPECT_EQ(Names(Generate(1, {}, previous)), "A A");
  EXPECT_EQ(log.Count(LogLevel::Info, "No more section with diff 1"), 2u);

  log.Clear();
  SetBand(1, kAlways2);  // avoiding another difficulty's section changes nothing for this one
  EXPECT_EQ(Names(Generate(1, {}, previous)), "C");
  EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

TEST_F(LevelGeneratorTest, UnknownDifficultyFallsBackToTheWholeCatalogue) {
  def.sections = {a1, c2};
  def.levels.assign(3, LevelDef{});
  // Three bands of four levels cover 0 to 3, 4 to 7 and 8 to 11, so level 9 falls in the last one,
  // the only band given a count and a pool.
  for (LevelDef& band : def.levels) band.levelCount = 4;
  def.levels[2].sectionCount = 4;
  def.levels[2].randomDiffPool = kAlways3;
  SeededRandom random(8);
  const SectionList level = LevelGenerator::GenerateLevel(def, 9, random);
  ASSERT_EQ(level.size(), 4u);
  for (const SectionRef& s : level) EXPECT_TRUE(s == a1 || s == c2);
  const std::string warning =
      "No section with difficulty 3 found, referenced in level 9. Will use random other difficulty";
  // A refill cannot supply difficulty 3, so each of the four draws logs the refill, then warns and
  // takes any template. The warning names the level passed in, 9, not the band's index.
  EXPECT_EQ(log.Count(LogLevel::Info, "No more section with diff 3"), 4u);
  EXPECT_EQ(log.Count(LogLevel::Warning, warning), 4u);
}

TEST_F(LevelGeneratorTest, EmptyDifficultyPoolsDrawDifficultyZero) {
  const SectionRef z = Make("Z", 0);
  def.sections = {a1, z};
  SetBand(2, {});
  // With no pool to choose from the difficulty is 0, which rules out A. Z is the single match, so
  // it comes back for the second position.
  EXPECT_EQ(Names(Generate()), "Z Z");
}

TEST_F(LevelGeneratorTest, TemplatesWithoutSectionMatchNoDifficulty) {
  const SectionRef bare = Make("X", std::nullopt);
  def.sections = {bare, a1};
  SetBand(3, kAlways1);
  // X stays in the catalogue but matches nothing, so A is refilled and repeated rather than X
  // being used to fill a position.
  EXPECT_EQ(Names(Generate()), "A A A");
}

TEST_F(LevelGeneratorTest, EmptyCatalogueGivesOnlyTheFixedSectionsAndWarns) {
  SetBand(3, kAlways1);
  EXPECT_EQ(Names(Generate()), "");
  // One warning per position that had to be drawn; such positions are left out of the level, not
  // filled with null.
  EXPECT_EQ(log.CountContaining("the section catalogue is empty"), 3u);
  log.Clear();
  def.initialSection = o;
  def.finalSection = f;
  SetBand(4, kAlways1);
  EXPECT_EQ(Names(Generate()), "O F");
  // Of the four positions, 0 and 3 are fixed, so just 1 and 2 try to draw.
  EXPECT_EQ(log.CountContaining("the section catalogue is empty"), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "No section drawn at position 1 of level 0: the section catalogue is empty"),
            1u);
}

TEST_F(LevelGeneratorTest, SameSeedAndInputsGiveTheSameLevel) {
  std::vector<SectionRef> catalogue;
  // Difficulties cycle through 0 to 3, so every difficulty named by the two pools below has
  // candidates.
  for (int i = 0; i < 30; ++i) catalogue.push_back(Make("S" + std::to_string(i), i % 4));
  def.sections = catalogue;
  def.initialSection = o;
  SetBand(12, {{0, 2}, {1, 3}, {2, 1}, {3, 4}}, {{1, 1}, {3, 2}});
  const std::vector<SectionRef> previous{catalogue[1], catalogue[5], catalogue[8]};
  const SectionList first = Generate(77, {}, previous);
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(Generate(77, {}, previous), first);
  int differing = 0;
  // Adds 1 for each seed whose level differs. One chance match in ten is tolerated; more would
  // suggest the seed is being ignored.
  for (int32_t seed = 0; seed < 10; ++seed) differing += Generate(seed, {}, previous) != first;
  EXPECT_GE(differing, 9);
}

TEST_F(LevelGeneratorTest, DrawConsumesOneSamplePerChoiceAndEmptiesThePool) {
  def.sections = {a1, b1, c2};
  // The band's count of 0 has no effect here, since `DrawSection` is called directly and draws one
  // section per call.
  LevelDef& band = SetBand(0, kAlways1);
  SectionPool pool(def.sections, {});
  SeededRandom random(6);
  const SectionRef first = LevelGenerator::DrawSection(band, def, 0, 0, pool, random);
  EXPECT_TRUE(HasConsumed(random, 6, 2));  // difficulty, then one of two candidates
  // Position 1 is odd, but the alternative pool is empty, so the main one is used. Picking the
  // difficulty costs a sample even from a one-element pool.
  const SectionRef second = LevelGenerator::DrawSection(band, def, 1, 0, pool, random);
  EXPECT_TRUE(HasConsumed(random, 6, 3));  // the one candidate left needs no sample
  EXPECT_NE(first, second);
  // The pool is changed in place: both drawn templates are gone and C, of the other difficulty,
  // remains.
  ASSERT_EQ(pool.size(), 1u);
  EXPECT_EQ(pool[0], c2);
}

}  // namespace
}  // namespace Game
