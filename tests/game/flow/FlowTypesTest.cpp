/*
 * Checks that after RegisterFlowTypes the type registry finds each of four flow types by its name
 * and returns that type's own descriptor, and that CoreDef's descriptor has a qualified name and a
 * factory while CoreBehaviour's has no factory.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/CoreBehaviour.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/MetaDef.h"

namespace Game {
namespace {

TEST(FlowTypes, AssetFilesCanNameEveryFlowType) {
  RegisterFlowTypes();
  for (const Engine::TypeInfo* type :
       {&CoreDef::StaticType(), &MetaDef::StaticType(), &CoreDefProvider::StaticType(),
        &CoreBehaviour::StaticType()})
    EXPECT_EQ(Engine::TypeRegistry::Find(type->name), type) << type->name;
  EXPECT_EQ(CoreDef::StaticType().fullName, "Game::CoreDef");
  EXPECT_NE(CoreDef::StaticType().create, nullptr);
  EXPECT_EQ(CoreBehaviour::StaticType().create, nullptr);  // a base, never made on its own
}

}  // namespace
}  // namespace Game
