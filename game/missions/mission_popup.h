// The mission screen: one scrolling list with the daily missions under their
// title and the achievements under theirs, one panel per mission, and two tabs
// that jump to either title. Built the first time it is shown; achievements are
// re-sorted each time it opens (claimable first, claimed last).
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/board/callback_list.h"

namespace engine {
class GameObject;
class ScrollList;
}  // namespace engine

namespace purrlox {

class MissionCollectEffect;
class MissionDataList;
class MissionPanelUI;
struct Mission;
struct MissionCollection;

class MissionPopup : public engine::Component {
 public:
  // The screen's objects, wired by its builder and checked when the screen wakes.
  struct Parts {
    engine::Prefab missionPanel;  // the panel template
    engine::GameObject* dailyTitle = nullptr;
    engine::GameObject* archievermentTitle = nullptr;
    engine::GameObject* container = nullptr;  // the list's content: titles and panels
    engine::ScrollList* list = nullptr;       // the list scrolled by the tabs
    MissionCollectEffect* collectEffect = nullptr;  // given to every panel
  };
  Parts parts;
  MissionCollection* missionCollection = nullptr;
  MissionDataList* missionDataList = nullptr;
  std::vector<MissionPanelUI*> missionPanelList;  // the achievement panels, in table order
  // Run when the player closes the screen (the mission highlight finishes here).
  CallbackList<> featureHighlight;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Orders the achievements: complete and unclaimed right under their title (the later
  // in the table, the higher), then the unfinished ones, then the claimed ones.
  void Sort();
  // Hides the screen; bound to its close button.
  void OnPoupClose();
  // Scrolls the list so the daily or the achievement title is at its top.
  void ShowDaily();
  void ShowAchievements();
  // Every panel, daily ones included, in list order.
  std::vector<MissionPanelUI*> Panels() const;

 private:
  void BuildList();
  void AddPanel(Mission& row);
  void ScrollTo(const engine::GameObject& title);
  bool built = false;
};

}  // namespace purrlox
