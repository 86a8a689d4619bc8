// One choice of the language popup: its flag picture, and a press that selects
// its language in the popup.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/core/my_language.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace purrlox {

class LanguageButton : public engine::Component {
 public:
  purrlox::MyLanguage thisLanguage = purrlox::MyLanguage::ENGLISH;
  // The choice's own objects, wired by its builder and checked when it wakes.
  struct Parts {
    engine::Image* thisImage = nullptr;
    engine::GameObject* overlay = nullptr;  // shown while this choice is selected
  };
  Parts parts;
  std::array<std::string, purrlox::myLanguageCount> flag;  // flag picture per MyLanguage value

  void Awake() override;
  // Shows the selection it was last given.
  void OnEnable() override;
  // Shows the flag of thisLanguage.
  void Start() override;
  // Selects thisLanguage in the language popup.
  void OnButtonPressed();
  // Grey image with the overlay on when selected; white with it off otherwise. The
  // popup marks its choices before they first wake: they show it when enabled.
  void SetSelected(bool selected);

 private:
  void ShowSelection();
  std::optional<bool> selection;
};

}  // namespace purrlox
