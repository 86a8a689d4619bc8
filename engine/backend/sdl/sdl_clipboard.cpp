/*
 * Passes text to and from the desktop clipboard; SDL's buffer is copied and then freed, and a
 * failed read gives an empty string.
 */
#include "engine/backend/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::sdl {

std::string SdlClipboard::GetText() const {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string out(text);
  SDL_free(text);
  return out;
}

bool SdlClipboard::SetText(const std::string& value) {
  if (SDL_SetClipboardText(value.c_str()) != 0) {
    Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
