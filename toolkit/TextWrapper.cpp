#include "toolkit/TextWrapper.h"

#include "engine/core/SceneObject.h"

namespace Toolkit {
namespace {

template <class T>
void Find(const Engine::SceneObject& root, std::vector<Engine::Ref<T>>& out) {
  std::vector<T*> found;
  root.GetComponentsInChildren<T>(found);
  out.assign(found.begin(), found.end());
}

template <class T>
void Write(std::vector<Engine::Ref<T>>& targets, std::string_view value) {
  for (auto& t : targets)
    if (T* text = t.Get(); text && text->text != value) text->text.assign(value);
}

}  // namespace

void TextWrapper::SetText(std::string_view value) {
  _text.assign(value);
  AutoFind();
  Write(tmTexts, value);
  Write(uiTexts, value);
}

void TextWrapper::AutoFind() {
  if (!autoFind || autoFindDone) return;
  Find(sceneObject(), uiTexts);
  Find(sceneObject(), tmTexts);
  autoFindDone = true;
}

// A tree that becomes active counts as active as a whole before the first Awake: the active
// texts below are all there to find.
void TextWrapper::Awake() { AutoFind(); }

void TextWrapper::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "autoFind", autoFind);
  Engine::Field(v, "uiTexts", uiTexts);
  Engine::Field(v, "tmTexts", tmTexts);
}

}  // namespace Toolkit
