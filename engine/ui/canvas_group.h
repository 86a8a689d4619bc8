// Alpha and input switches for a whole UI sub-tree: its alpha multiplies every
// graphic below it; `interactable` false disables the buttons and sliders
// below it; `blocksRaycasts` false lets pointer presses pass through it.
#pragma once
#include "engine/scene/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  ComponentRole Role() const override { return ComponentRole::CanvasGroup; }
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

template <>
struct RoleOf<CanvasGroup> {
  static constexpr ComponentRole value = ComponentRole::CanvasGroup;
};

// What the canvas groups on an object and its ancestors add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Adds the effect of `group` (one further down the tree).
  void Apply(const CanvasGroup& group) {
    alpha *= group.alpha;
    interactable = interactable && group.interactable;
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
  }
};

// The combined state of the enabled canvas groups on `object` and above it.
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
