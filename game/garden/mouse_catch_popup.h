// The popup of a caught mouse: it offers its bag of gold as it is, or doubled
// for a rewarded video. Either answer lays the bag on the lawn; a video that fails
// or is skipped leaves the popup open.
#pragma once
#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace purrlox {

class TemplateList;

class MouseCatchPopup : public engine::Component {
 public:
  // Its two texts, wired by its builder and checked when the popup first opens.
  struct Parts {
    engine::Text* contentText = nullptr;  // "I'm bringing {0} coins for you."
    engine::Text* x2ValueText = nullptr;  // the doubled amount, on the video button
  };
  Parts parts;
  const TemplateList* templateList = nullptr;  // the data store's formatter when left null

  void Awake() override;
  // Works out the bag's gold and writes both amounts.
  void OnEnable() override;
  void OnDisable() override;

  // Watch a video for the double bag.
  void OnButtonYes();
  // Take the plain bag.
  void OnButtonNo();
  // True between asking for a video and its answer.
  bool IsWaitingForVideo() const { return waitingForVideo; }

 private:
  void Hide();
  void GiveBag(bool isX2);
  bool waitingForVideo = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace purrlox
