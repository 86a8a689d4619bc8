// The girl's mother, asleep on her bed. A tap on her opens a short dialog.
#pragma once
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class Mom : public engine::Component {
 public:
  // Her dialog, wired by her builder and checked when she wakes.
  struct Parts {
    engine::GameObject* momDialog = nullptr;
  };
  Parts parts;

  void Awake() override;
  // Starts her sleeping loop ("Sleep") when she has a skeleton.
  void Start() override;
  bool HandlesPointer() const override { return true; }
  // Opens the dialog unless the touch is over the interface.
  void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace purrlox
