/*
 * Puts animation clips, state machines and controllers into the shared TypeRegistry, so that
 * lookups by type name can find them.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

void RegisterAnimTypes() {
  TypeRegistry::Register<AnimationClip>();
  TypeRegistry::Register<AnimationStateMachine>();
  TypeRegistry::Register<AnimationController>();
}

}  // namespace Engine
