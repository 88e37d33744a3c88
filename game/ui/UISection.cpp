/*
 * Shows one marker's state through two animation bools and its optional number as text.
 */
#include "game/ui/UISection.h"

#include <charconv>

namespace Game {

void UISection::SetLevel(int64_t level) {
  if (Engine::SceneObject* cont = levelCont.Get()) cont->SetActive(true);
  // A 64-bit integer needs at most 20 characters with its sign, so the conversion cannot run out
  // of room. `to_chars` adds no terminator, hence the explicit length.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, level);
  if (Toolkit::TextWrapper* t = levelTxt.Get()) t->SetText(std::string_view(buf, r.ptr - buf));
}

void UISection::Refresh(bool current, bool complete) {
  Engine::AnimationController* a = anim.Get();
  if (!a) return;
  a->SetBool("Current", current);
  a->SetBool("Complete", complete);
}

void UISection::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "anim", anim);
  Engine::Field(v, "levelTxt", levelTxt);
  Engine::Field(v, "levelCont", levelCont);
}

void UISection::DeclareMethods(Engine::MethodList& m) {
  m.Add("Setup", &UISection::Setup);
  m.Add("SetLevel", &UISection::SetLevel);
}

}  // namespace Game
