// The full-screen sponsor break the built-in rewarded-video provider shows on the
// desktop: a card with a cat tip, a five-second countdown, then a close button.
// Closing before the countdown ends skips the break (no reward); after it, the
// break counts as watched. The view only draws the break's state and passes the
// player's close on.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class SponsorBreakView : public engine::Component {
 public:
  // Wired by its builder and checked when the view wakes.
  struct Parts {
    engine::GameObject* overlay = nullptr;  // shown while a break runs
    engine::GameObject* card = nullptr;     // gently bobs while shown
    engine::Text* cardText = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Button* skipButton = nullptr;   // during the countdown: ends the break without reward
    engine::Button* closeButton = nullptr;  // after it: ends the break with its reward
  };
  Parts parts;

  void Awake() override;
  void Update() override;

  // The tip shown on card `index` (wrapping), in the player's language.
  const std::string& CardText(int index) const;

 private:
  friend void BuildSponsorBreakView(engine::Engine& e);
  void Close();
  std::vector<std::string> englishCards, vietnameseCards;
  double shownFor = 0;
};

// Builds the break's canvas above every other window.
void BuildSponsorBreakView(engine::Engine& e);

}  // namespace purrlox
