// A scene text that fills itself in from the localisation table by its key, each
// time it is shown and whenever the language changes.
#pragma once
#include "engine/scene/component.h"
#include "game/core/text_name.h"

namespace purrlox {

class LanguageText : public engine::Component {
 public:
  purrlox::TextName textName = purrlox::TextName::tapContinue;

  void OnEnable() override;
  // Sets the text on this object (when it has one) to the key's text in the current font.
  void Refresh();
};

}  // namespace purrlox
