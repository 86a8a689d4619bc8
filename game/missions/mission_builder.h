// Builds the missions' part of the garden scene: the tracker ("MissionManager"),
// the mission button of the main screen ("missionBtn", with its badge
// "notifyIcon"), the mission screen ("MissionPopup": tabs "dailyTab" and
// "achievementTab", the list "missionContainer" with the titles "dailyTitle" and
// "archievermentTitle", panels "missionPanel_<ID>" with claim buttons
// "claimButton_<ID>", the close button "closeMissionBtn") and the reward flight
// layer ("missionCollectEffect").
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Runs before the garden's builder, which binds every root canvas to the camera.
void BuildMissions(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
