// Small builders for UI tests: a root canvas on a fresh engine and UI objects under it.
#pragma once
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/test_engine.h"

namespace testing_support {

struct UiFixture {
  TestEngine t;
  engine::GameObject* Canvas(const std::string& name, int order = 0) {
    auto* o = t->scene.CreateObject(name);
    o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::Canvas>()->sortingOrder = order;
    return o;
  }
  // A UI object anchored at its parent's centre, at `pos` reference units from it.
  engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                          engine::Vec2 pos = {}) {
    auto* o = engine::CreateUiObject(t->scene, name, parent, size);
    o->GetComponent<engine::RectTransform>()->anchoredPosition = pos;
    return o;
  }
  engine::Image* ImageBox(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                          engine::Vec2 pos = {}) {
    return Box(name, parent, size, pos)->AddComponent<engine::Image>();
  }
  // Presses at `down` and releases at `up` (screen pixels), moving in between, and runs a frame.
  void Tap(engine::Vec2 down, engine::Vec2 up) {
    t->input.QueuePointer(engine::PointerPhase::Down, down);
    if (!(up == down)) t->input.QueuePointer(engine::PointerPhase::Move, up);
    t->input.QueuePointer(engine::PointerPhase::Up, up);
    t->Frame(1.0f / 60);
  }
};

}  // namespace testing_support
