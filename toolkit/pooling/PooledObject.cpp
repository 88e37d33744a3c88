#include "toolkit/pooling/PooledObject.h"

#include <cstddef>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/SceneObject.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Toolkit::Pooling {
namespace {

struct PendingCall {
  Engine::Ref<Engine::Component> component;
  PooledObjectListener* listener = nullptr;
};

// One buffer for every notification of a run, so a warm pool allocates nothing. Listeners may
// take or release other pooled objects, so calls nest: each call uses the tail it appended.
struct PendingCalls {
  std::vector<PendingCall> calls;
};

std::vector<PendingCall>& Pending() {
  return Engine::RunContext::Current().Get<PendingCalls>().calls;
}

// A cross-cast to the interface walks the type graph, comparing type names; most components are
// not listeners, and whether a type is one never changes, so that answer is kept per type. The
// cast itself stays: under virtual inheritance the interface moves within objects of one type.
PooledObjectListener* AsListener(Engine::Component& c) {
  static std::unordered_map<const std::type_info*, bool> listens;
  auto it = listens.find(&typeid(c));
  if (it != listens.end() && !it->second) return nullptr;
  auto* listener = dynamic_cast<PooledObjectListener*>(&c);
  if (it == listens.end()) listens.emplace(&typeid(c), listener != nullptr);
  return listener;
}

// The object's own listeners whatever its state, then those of descendants whose own flags are
// all on: the object itself is inactive when it is released, or when it is taken inactive.
void CollectListeners(const Engine::SceneObject& object, std::vector<PendingCall>& out) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Engine::Component& c = object.component(i);
    if (auto* listener = AsListener(c)) out.push_back({c, listener});
  }
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (object.child(i).activeSelf()) CollectListeners(object.child(i), out);
}

}  // namespace

PooledObject::~PooledObject() {
  if (poolId == -1) return;
  Engine::Log::Warning("Pooled object " + sceneObject().name() +
                       "destroyed whereas not ready. You should not destroy a pooled , but use "
                       "the PoolsManager");
  if (PoolsManager* manager = PoolsManager::Instance()) manager->ForgetDestroyed(*this);
}

void PooledObject::Use() {
  used = true;
  Notify(&PooledObjectListener::OnReset);
}

void PooledObject::Release() {
  used = false;
  Notify(&PooledObjectListener::OnRelease);
}

void PooledObject::Notify(void (PooledObjectListener::*hook)()) {
  std::vector<PendingCall>& calls = Pending();
  const std::size_t begin = calls.size();
  CollectListeners(sceneObject(), calls);
  for (std::size_t i = begin; i < calls.size(); ++i) {
    const PendingCall call = calls[i];  // a nested call may grow the buffer
    if (call.component) (call.listener->*hook)();
  }
  calls.resize(begin);
}

}  // namespace Toolkit::Pooling
