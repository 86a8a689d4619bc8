// The game's notifications (a cat's, a spot's, the economy's) use the engine's
// listener list; this header gives it the game's namespace.
#pragma once
#include "engine/ui/callback_list.h"

namespace purrlox {

using engine::CallbackList;

}  // namespace purrlox
