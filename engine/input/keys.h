// The keys the game reacts to, and the event a key press raises on the engine's
// event bus. Backends translate their own key codes to these.
#pragma once

namespace engine {

enum class Key { Escape, Return, Space, S, M, R };

struct KeyPressEvent {
  Key key = Key::Escape;
};

}  // namespace engine
