// Builds the loading scene: the opening picture with the game's title, a progress
// bar, and the components that load the garden in the background (Loading) and
// close the opening over it once loading is done (Opening). The whole screen is
// one object kept across the change of scene, so it stays up until its closing
// animation ends.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

inline constexpr const char* kLoadingSceneName = "Loading";

void BuildLoadingScene(engine::Engine& engine);

}  // namespace purrlox
