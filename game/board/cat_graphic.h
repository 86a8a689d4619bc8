// How a cat looks: the egg picture, or its skeletal animation sitting on a normal
// spot or fishing by the water; its name label, the "free" marker of a free egg,
// and the highlight shown while another cat of its level is being dragged. It
// redraws whenever the cat's level, egg state or spot kind changes, squashes the
// two cats of a merge together and pops the cat that comes out of it.
#pragma once
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace purrlox {

class Cat;
class CatDataCollection;
class SpinePlayInFrame;

class CatGraphic : public engine::Component,
                   public engine::EventListener<MMMoveCatEvent>,
                   public engine::EventListener<MMSwapCatEvent>,
                   public engine::EventListener<MMMergeCatEvent>,
                   public engine::EventListener<MMAssignCatToSpotEvent>,
                   public engine::EventListener<SlideCameraEvent>,
                   public engine::EventListener<MMFinishMoveCatEvent>,
                   public engine::EventListener<MMFinishMergeCatEvent> {
 public:
  // The two drawing layers: cats normally draw with the other cats; highlighted ones
  // draw above the board's dimming while a cat is dragged.
  static constexpr int DefaultLayer = engine::SortingLayer::Cats;
  static constexpr int RailtLayer = engine::SortingLayer::Effects;
  static constexpr int kRestOrder = 1;  // order of a cat's displays at rest
  static constexpr int kDragOrder = 2;  // order of the dragged cat's displays

  Cat* cat = nullptr;  // the Cat on this object or its parents when not set
  // The cat's displays, wired by its builder and checked when the component wakes.
  struct Parts {
    engine::SkeletonAnimation* animationOnSpot = nullptr;
    engine::SkeletonAnimation* animationFishing = nullptr;
    engine::GameObject* meshOnSpot = nullptr;   // the objects that draw the two displays
    engine::GameObject* meshFishing = nullptr;
    SpinePlayInFrame* fishingSplit = nullptr;   // splits the fishing loop into waiting and catch
    engine::SpriteRenderer* eggIcon = nullptr;  // the picture on the cat's object
    engine::GameObject* unlockButton = nullptr; // the egg's tap target, shown only for eggs
    engine::GameObject* freeIcon = nullptr;
    engine::GameObject* highlight = nullptr;
    engine::Animator* textNameAnimation = nullptr;  // the name label, states "FadeIn" and "FadeOut"
    engine::Text* textName = nullptr;
  };
  Parts parts;
  CatDataCollection* catData = nullptr;
  bool nameAllowed = true;  // false in the room, where names are not shown

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Redraws the cat from its level, egg state and spot kind.
  void ChangeGraphic();
  // Fades the name label in (not in the room).
  void ShowName();
  // Fades the name label out 1.5 s from now (a later ShowName cancels it).
  void HideName();
  // True while the label is fading in or shown.
  bool IsNameShown() const;
  // Shows the highlight and draws the cat above the dimmed garden.
  void EnableHighlight();
  // Hides the highlight and puts the cat back in its layer at rest order.
  void DisableHighlight();
  bool IsHighlighted() const;
  // A catch: the fishing display dips its rod.
  void PlayFishing();
  // Nothing to show when the cat rests after a cycle.
  void Rest();
  // Nothing to show when the cat's gold is collected (the basket shows it).
  void CollectGold();
  // The cat catalogue, fetched on first need.
  CatDataCollection* GetDataCollection();

  void OnMMEvent(const MMMoveCatEvent& e) override;
  void OnMMEvent(const MMSwapCatEvent&) override { DisableHighlight(); }
  void OnMMEvent(const MMMergeCatEvent& e) override;
  void OnMMEvent(const MMAssignCatToSpotEvent&) override { DisableHighlight(); }
  void OnMMEvent(const SlideCameraEvent& e) override;
  void OnMMEvent(const MMFinishMoveCatEvent&) override { DisableHighlight(); }
  void OnMMEvent(const MMFinishMergeCatEvent& e) override;

 private:
  bool drawn = false;  // drawn since the cat was last shown
  // The displays' layer changed and their parts have not been posed with it yet.
  bool displayStale = true;
  engine::SpriteRenderer* highlightRenderer = nullptr;  // the highlight's picture, found on first use
  engine::Routine HideNameLater();
  void HideLabelNow();
  void Subscribe();
  void SetDisplayOrder(int order);
  void SetDisplayLayer(int layer);
  void ResetLookScale();
  engine::GameObject* VisibleLook();
};

}  // namespace purrlox
