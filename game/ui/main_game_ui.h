// The heads-up display over the garden: the gold counter that counts up whenever
// the balance changes, the gems, the level with its experience bar, the gold per
// second, the running multiplier's label, the player's name and picture, the
// feature buttons shown as the player levels, the floating notification, the room
// badge and the story scenes tied to the room. It opens the cat catalogue, the
// mouse-catch popup and the language popup for the others.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace purrlox {

class CatGameData;
class DataService;
class GoldController;
class InfoPopup;
class PlayerData;
class TemplateList;

class MainGameUI : public engine::Component,
                   public engine::EventListener<MMFinishMergeCatEvent>,
                   public engine::EventListener<MMGemChangeEvent>,
                   public engine::EventListener<MMGoldChangeEvent>,
                   public engine::EventListener<SlideCameraEvent>,
                   public engine::EventListener<MMUnlockCatEvent>,
                   public engine::EventListener<FinishOpeningEvent>,
                   public engine::EventListener<MMFinishLoginFB>,
                   public engine::EventListener<MMLevelUpEvent>,
                   public engine::EventListener<OpenX2OfferEvent> {
 public:
  // The suffix after the gold per second.
  static constexpr const char* kPerSecond = "<color=orange><size=28>/Sec</size></color>";
  static constexpr int kCountUpSteps = 20;

  // The main screen's own objects, wired by its builder from the screen's file and
  // checked when the component wakes: the code relies on every one of them.
  struct Parts {
    engine::Text* goldText = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* goldAvgText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* x2Text = nullptr;  // its parent holds the multiplier label
    engine::GameObject* gameNotification = nullptr;
    engine::Text* notificationText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Slider* levelProgress = nullptr;
    engine::GameObject* goldIcon = nullptr;
    engine::GameObject* gemIcon = nullptr;
    engine::GameObject* topBar = nullptr;
    engine::GameObject* topPanel = nullptr;
    engine::GameObject* roomBtn = nullptr;
    engine::GameObject* yardBtn = nullptr;
    engine::GameObject* notifyRoom = nullptr;
    engine::Image* profilePic = nullptr;
    engine::GameObject* catImage = nullptr;
  };
  Parts parts;
  // Other subsystems' objects on the screen; a partial garden may lack them.
  InfoPopup* infoPopup = nullptr;
  engine::GameObject* shopBtn = nullptr;
  engine::GameObject* x2Btn = nullptr;
  engine::GameObject* missionBtn = nullptr;
  engine::GameObject* quickShopbtn = nullptr;
  engine::GameObject* storyLine1 = nullptr;
  engine::GameObject* storyLine2 = nullptr;
  engine::GameObject* storyLine3 = nullptr;
  engine::GameObject* mouseCatPopup = nullptr;
  engine::GameObject* languagePopup = nullptr;
  std::string applicationVersion;

  double animateGold = 0;              // what the gold counter shows
  engine::Vec2 notificationOriginPos;  // the notification's resting place

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  void OnMMEvent(const MMFinishMergeCatEvent&) override { UpdatePlayerLevel(); }
  void OnMMEvent(const MMGemChangeEvent&) override { UpdateGemText(); }
  void OnMMEvent(const MMGoldChangeEvent&) override;
  void OnMMEvent(const SlideCameraEvent& e) override;
  void OnMMEvent(const MMUnlockCatEvent& e) override;
  void OnMMEvent(const FinishOpeningEvent&) override {}
  void OnMMEvent(const MMFinishLoginFB&) override;
  void OnMMEvent(const MMLevelUpEvent&) override;
  void OnMMEvent(const OpenX2OfferEvent& e) override;

  void UpdateGoldAvgText(double goldAvg);
  void UpdateX2Text();
  void UpdateGemText();
  void UpdatePlayerLevel();
  // Shows the feature buttons the player's level and tutorial flags allow.
  void UpdateFeatureButtons();
  // Floats a short message up from the notification's place; a new one replaces it.
  void ShowNotification(const std::string& text);
  void ShowInfoPopup(const CatGameData& catData);
  void ShowMouseCatchPopup();
  void OpenLanguagePopup();
  // Shows the picture at `FilePath` instead of the default cat; leaves the cat on failure.
  void LoadAvatar(const std::string& FilePath);
  // Places the top panel for the screen's shape.
  void CameraSetup();
  void OpenStory();
  void UpdateUI();
  void PlayCatHandSound();

 private:
  engine::Routine GoldIncreaseByTime();
  engine::Routine WatchFeatures();
  engine::Routine NotifyIfNoOfferOpened();
  PlayerData* Player() const;
  double Balance() const;
  // The store's short-number rows, or plain rows when it has none.
  const TemplateList& Templates() const;
  void SetGoldText(double amount);
  void ShowPlayerName(const std::string& name);
  void ShowAreaButton(GameArea area);
  GoldController* goldController = nullptr;
  bool slideListening = true;
  // The short-number rows and the store they came from.
  mutable const DataService* templatesFrom = nullptr;
  mutable const TemplateList* templates = nullptr;
};

}  // namespace purrlox
