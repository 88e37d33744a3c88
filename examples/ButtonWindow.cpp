// A window with a text and a button; a click on the button changes the text. `--frames N` closes
// it after N frames (CI runs it so on a virtual display).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A centred element of `size` canvas units at `position` under `parent`.
Engine::SceneObject& Element(Engine::SceneObject& parent, const char* name, glm::vec2 position,
                             glm::vec2 size) {
  Engine::SceneObject& o = Engine::SceneObject::Create(name, &parent);
  auto& rect = o.AddComponent<Engine::UI::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return o;
}

Engine::UI::Text& Label(Engine::SceneObject& parent, const char* text, glm::vec2 position) {
  auto& label = Element(parent, "Label", position, {800, 120}).AddComponent<Engine::UI::Text>();
  label.text = text;
  label.fontSize = 64;
  label.alignment = Engine::UI::TextAlignment::MiddleCenter;
  label.raycastTarget = false;  // the button beneath takes the click
  return label;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::RegisterPhysicsTypes();  // the host loads the physics layers, an asset of theirs
  Engine::HostOptions options;     // a window, on real time
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) options.frames = std::atoi(argv[2]);
  options.assets = AIRTURN_EXAMPLE_ASSETS;
  options.audio = false;
  options.prepare = [](Engine::Host&) {
    Engine::SceneObject& canvas = Engine::SceneObject::Create("Canvas");
    canvas.AddComponent<Engine::UI::RectTransform>();
    canvas.AddComponent<Engine::UI::Canvas>();
    Engine::UI::Text& title = Label(canvas, "Hello from the engine", {0, 300});
    Engine::SceneObject& button = Element(canvas, "Button", {0, -200}, {600, 180});
    button.AddComponent<Engine::UI::Image>().color = {0.2f, 0.5f, 0.9f, 1};
    Label(button, "Press me", {0, 0});
    button.AddComponent<Engine::UI::PushButton>().onClick.AddListener(
        [title = Engine::Ref<Engine::UI::Text>(&title)] {
          if (Engine::UI::Text* t = title.Get()) t->text = "Pressed";
        });
    return Engine::Status::Ok();
  };
  options.finish = [](Engine::Host& host) {
    std::printf("%llu frames drawn\n", static_cast<unsigned long long>(host.Summary().frames));
  };
  if (const Engine::Status run = Engine::Host::Run(options); !run) {
    std::fprintf(stderr, "button-window: %s\n", run.error.c_str());
    return 1;
  }
  return 0;
}
