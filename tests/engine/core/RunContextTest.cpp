#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/RunContext.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

std::vector<std::string> contextEnds;

struct FirstHolder {
  int value = 1;
  ~FirstHolder() { contextEnds.push_back("first"); }
};

// Made before the first holder, so its end reads one that has gone: it comes back at its defaults
// and goes too.
struct SecondHolder {
  int value = 2;
  ~SecondHolder() {
    contextEnds.push_back("second saw " +
                          std::to_string(RunContext::Current().Get<FirstHolder>().value));
  }
};

TEST(RunContext, SlotsStartAtTheirDefaultsAndGoNewestFirst) {
  contextEnds.clear();
  {
    RunContext context;
    context.Get<SecondHolder>();
    context.Get<FirstHolder>().value = 10;
    EXPECT_EQ(context.Get<FirstHolder>().value, 10) << "one value per context";
    RunContext other;
    EXPECT_EQ(other.Get<FirstHolder>().value, 1) << "another context has its own";
  }
  // `other` went first (its one slot), then `context`, newest first.
  EXPECT_EQ(contextEnds, (std::vector<std::string>{"first", "first", "second saw 1", "first"}));
}

TEST(RunContext, ScopesMayEndInAnyOrder) {
  RunContext& process = RunContext::Current();
  RunContext a, b;
  auto outer = std::make_unique<RunContext::Scope>(a);
  {
    const RunContext::Scope inner(b);
    EXPECT_EQ(&RunContext::Current(), &b);
    outer.reset();  // ends under the newer one
    EXPECT_EQ(&RunContext::Current(), &b);
  }
  EXPECT_EQ(&RunContext::Current(), &process);
}

// Two loops in two contexts, stepped in turn: each keeps its own clock and random sequence.
TEST(RunContext, LoopsOfTwoContextsSteppedInTurnKeepTheirOwnState) {
  const auto draws = [](RunContext& context, uint32_t seed, bool alone) {
    const RunContext::Scope scope(context);
    Random::Seed(seed);
    Loop loop;
    std::vector<float> drawn;
    RunContext other;
    std::unique_ptr<Loop> interleaved;
    if (!alone) {
      const RunContext::Scope otherScope(other);
      Random::Seed(seed + 1);
      interleaved = std::make_unique<Loop>();
    }
    for (int i = 0; i < 5; ++i) {
      loop.RunFrame();
      drawn.push_back(Random::Value());
      if (interleaved) {
        interleaved->RunFrame();
        const RunContext::Scope otherScope(other);
        Random::Value();
      }
    }
    EXPECT_EQ(Time::frameCount(), 5u);
    return drawn;
  };
  RunContext lone, paired;
  EXPECT_EQ(draws(paired, 7, false), draws(lone, 7, true));
}

}  // namespace
}  // namespace Engine
