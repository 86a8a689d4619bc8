// An illustrated story: pages of dialog text that the player turns with a tap. The
// first story plays before the tutorial; its end (MMEndStoryLine with the story's
// ID) starts it. Taps are ignored for the first second, so a tap meant for the
// screen before cannot skip the first page.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/text_name.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class StorylineAnimation;

class StoryLine : public engine::Component {
 public:
  std::vector<std::string> contents;    // the pages as fixed text; its length is the page count
  std::vector<TextName> languageTexts;  // the pages as localisation keys, used with `translate`
  bool translate = true;
  int ID = 1;
  int index = 0;
  // The story's objects, wired by its builder and checked when the story wakes.
  struct Parts {
    engine::Text* textContent = nullptr;
    engine::GameObject* tapArea = nullptr;  // the button over the story that turns the page
    engine::Image* picture = nullptr;       // shows the page's illustration
    StorylineAnimation* storylineAnimation = nullptr;
  };
  Parts parts;
  engine::GameObject* closeButton = nullptr;  // optional; shown on the last page
  int eventID = 1;
  float timer = 0;
  // The illustration of each page (optional; a page past the list keeps the last one).
  std::vector<std::string> pictures;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Turns the page (the tap area and the close button call it).
  void Next();
  int PageCount() const { return static_cast<int>(contents.size()); }
  bool IsShowing() const { return isActiveAndEnabled(); }

 private:
  void ShowPage(int page);
};

}  // namespace purrlox
