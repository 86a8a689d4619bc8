// The heads-up display over the garden, kept simple until the full main screen
// is built: the gold balance (short form), the gem count, the player level with
// its experience bar, the average gold per second, and the button that slides
// the camera to the other area (the room button in the yard, the yard button in
// the room). The scene's builder lays it out; this component keeps it current.
#pragma once
#include "engine/scene/component.h"
#include "engine/ui/component_ref.h"
#include "game/core/game_events.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace purrlox {

class GoldController;
class PlayerData;

class HudView : public engine::Component,
                public engine::EventListener<MMGoldChangeEvent>,
                public engine::EventListener<MMGemChangeEvent>,
                public engine::EventListener<MMFinishMergeCatEvent>,
                public engine::EventListener<MMLevelUpEvent>,
                public engine::EventListener<SlideCameraEvent> {
 public:
  // The suffix after the gold per second.
  static constexpr const char* kPerSecond = "<color=orange><size=28>/Sec</size></color>";

  // Set by the builder; any of them may be missing.
  engine::Text* goldText = nullptr;
  engine::Text* gemText = nullptr;
  engine::Text* goldAvgText = nullptr;
  engine::Text* levelText = nullptr;
  engine::Slider* levelProgress = nullptr;  // 0..1: experience toward the next level
  engine::GameObject* roomBtn = nullptr;
  engine::GameObject* yardBtn = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  void OnMMEvent(const MMGoldChangeEvent&) override { UpdateGoldText(); }
  void OnMMEvent(const MMGemChangeEvent&) override { UpdateGemText(); }
  void OnMMEvent(const MMFinishMergeCatEvent&) override { UpdatePlayerLevel(); }
  void OnMMEvent(const MMLevelUpEvent&) override { UpdatePlayerLevel(); }
  void OnMMEvent(const SlideCameraEvent& e) override { ShowAreaButton(e.area); }

  // Writes the balance in short form without decimals.
  void UpdateGoldText();
  // Writes the gem count as a plain number.
  void UpdateGemText();
  // Writes "Level N" and sets the bar to the experience over the next level's requirement.
  void UpdatePlayerLevel();
  // Writes `goldAvg` in short form with decimals, followed by the per-second suffix.
  void UpdateGoldAvgText(double goldAvg);
  // Shows the button that leads away from `area`.
  void ShowAreaButton(GameArea area);

 private:
  PlayerData* Player() const;
  void Refresh();
  engine::ComponentRef<GoldController> goldController;
};

}  // namespace purrlox
