// The x5 gold offer: 60 seconds of x5 for a rewarded video. Taking it ends a
// running x2 boost at once (its time is lost). The garden's girl offers it.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "game/board/callback_list.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace purrlox {

class MyMoney;

class X5GoldPopup : public engine::Component {
 public:
  // The popup's objects, wired by its builder.
  struct Parts {
    engine::GameObject* successPopup = nullptr;
    engine::Button* x5Button = nullptr;
    engine::Image* x5Image = nullptr;
  };
  Parts parts;
  std::string x5Sprite;        // the picture put into x5Image after the purchase
  MyMoney* myMoney = nullptr;  // the rewarded videos; the game's own when not set

  // The offer was taken: the girl who offered it goes back to her cycle.
  CallbackList<> OnX5Taken;

  void Awake() override;
  void OnEnable() override;

  // The video button: one x5 grant for a watched video, then the popup hides.
  void X5GoldWatchAds();
  // The close button.
  void Close();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
