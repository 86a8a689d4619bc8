// The desktop's clipboard through SDL (needs SDL's video part started).
#pragma once
#include "engine/io/clipboard.h"

namespace engine::sdl {

class SdlClipboard : public Clipboard {
 public:
  std::string GetText() const override;
  bool SetText(const std::string& value) override;
};

}  // namespace engine::sdl
