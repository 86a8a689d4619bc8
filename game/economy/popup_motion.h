// The open and close motion the offer popups share: a short swell when shown, a
// shrink before hiding. Both run in real time, so a paused game still closes them.
#pragma once

namespace engine {
class GameObject;
}

namespace purrlox {

// Swells `popup` from 80 % to full size.
void PlayOpen(engine::GameObject& popup);
// Shrinks `popup` and hides it; a popup already hidden stays as it is.
void CloseWithAnimation(engine::GameObject& popup);

}  // namespace purrlox
