// One choice of the language popup: its flag picture, and a press that selects
// its language in the popup.
#pragma once
#include <array>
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
  engine::Image* thisImage = nullptr;
  engine::GameObject* overlay = nullptr;  // shown while this choice is selected
  std::array<std::string, purrlox::myLanguageCount> flag;  // flag picture per MyLanguage value

  // Shows the flag of thisLanguage.
  void Start() override;
  // Selects thisLanguage in the language popup.
  void OnButtonPressed();
  // Grey image with the overlay on when selected; white with it off otherwise.
  void SetSelected(bool selected);
};

}  // namespace purrlox
