// Localised scene pictures.
#include "game/core/language_image.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace purrlox {

void LanguageImage::Start() { Refresh(); }

void LanguageImage::Refresh() {
  auto* image = gameObject().GetComponent<engine::Image>();
  // Without an Image component or any listed picture, the sprite already set on the object stays.
  if (!image || listSprite.empty()) return;
  image->sprite = listSprite.front();
}

}  // namespace purrlox
