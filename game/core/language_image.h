// A scene picture with a version per language. Every language shows the first
// picture for now; the refresh runs when it first starts and when the language changes.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace purrlox {

class LanguageImage : public engine::Component {
 public:
  std::vector<std::string> listSprite;  // picture resource names

  void Start() override;
  // Shows the first picture of listSprite on this object's image (when it has both).
  void Refresh();
};

}  // namespace purrlox
