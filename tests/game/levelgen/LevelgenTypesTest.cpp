/*
 * Registers the level generation types, then checks that `Section` can be found by name and counts
 * as an engine component.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "game/levelgen/LevelgenTypes.h"
#include "game/levelgen/Section.h"

namespace Game {
namespace {

TEST(LevelgenTypes, AssetFilesCanNameSection) {
  RegisterLevelgenTypes();
  EXPECT_EQ(Engine::TypeRegistry::Find("Section"), &Section::StaticType());
  EXPECT_TRUE(Section::StaticType().IsA(Engine::Component::StaticType()));
}

}  // namespace
}  // namespace Game
