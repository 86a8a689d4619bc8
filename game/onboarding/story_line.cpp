/*
 * Walks through the pages by `index`: enabling the story returns to page 0, and each accepted Next
 * moves one page on. Going past the last page raises MMEndStoryLine and hands the hiding to the
 * storyline animation.
 */
#include "game/onboarding/story_line.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_events.h"
#include "game/core/singletons.h"
#include "game/onboarding/storyline_animation.h"
#include "game/social/facebook_tracking.h"
#include "game/core/language_table.h"
#include "game/core/service_extension.h"

namespace purrlox {

void StoryLine::Awake() {
  timer = 1;
  engine::CheckParts(*this, "StoryLine",
                     {{"textContent", parts.textContent},
                      {"tapArea", parts.tapArea},
                      {"picture", parts.picture},
                      {"storylineAnimation", parts.storylineAnimation}});
}

void StoryLine::OnEnable() {
  index = 0;
  ShowPage(0);
  if (closeButton) closeButton->SetActive(false);
}

void StoryLine::OnDisable() {
  if (eventID == 2) FacebookTracking::SendEvent(engine(), FacebookTracking::TU_2_DONE);
}

void StoryLine::Update() {
  if (timer > 0) timer -= engine().time.deltaTime;
}

void StoryLine::Next() {
  if (timer > 0) return;
  // The index is raised first, so the event counts pages from 1: the first turn of story event 1
  // sends "TU_1Dialog1_DONE". With three pages, the second turn reaches index 2 and shows the
  // close button, and the third reaches index 3 and ends the story.
  ++index;
  FacebookTracking::SendEvent(engine(), "TU_" + std::to_string(eventID) + "Dialog" + std::to_string(index) + "_DONE");
  if (index + 1 == PageCount() && closeButton) closeButton->SetActive(true);
  if (index >= PageCount()) {
    Raise(MMEndStoryLine(ID));
    parts.storylineAnimation->MoveOut();
    return;
  }
  ShowPage(index);
}

void StoryLine::ShowPage(int page) {
  if (page < 0 || page >= PageCount()) return;
  const auto at = static_cast<size_t>(page);
  engine::Text& textContent = *parts.textContent;
  // A page without a key falls back to its fixed text, which must exist for every page because
  // `contents` sets the page count.
  if (translate && at < languageTexts.size()) {
    textContent.text = Singleton<LanguageTable>::Instance(engine())->GetText(languageTexts[at]);
    UpdateFont(*this, textContent);
  } else {
    textContent.text = contents[at];
  }
  if (!pictures.empty()) parts.picture->sprite = pictures[std::min(at, pictures.size() - 1)];
}

}  // namespace purrlox
