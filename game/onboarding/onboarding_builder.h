// Builds the onboarding of the garden: the stories, the step panels and dialogs of
// the tutorials, the pointing hands, the booster tutorial's mask, the feature
// highlight layer and the hints. It runs after the other builders and finds the
// main-screen controls it guides to by their names (quickBuyButton, shopBtn,
// closeShopBtn, otherButton, roomBtn, x2Btn, missionBtn, ...); a control that is
// missing only leaves its step without a lift or its highlight skipped.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

void BuildOnboarding(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
