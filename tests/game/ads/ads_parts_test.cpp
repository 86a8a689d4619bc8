// The sponsor break's view and the cross-promotion overlay check their parts once
// when they wake: wired, they run; with a part missing, the error names the object,
// the component and the part, and the component stays disabled.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/sponsor_break_view.h"
#include "game/ads/x_cross_promote.h"
#include "../parts_cases.h"

using namespace purrlox;

namespace {
using testing_support::On;
using testing_support::Woken;

// With no break running, the view keeps its overlay hidden.
Woken BreakViewHidesTheOverlay(engine::Engine& e, bool wired) {
  auto& s = e.scene;
  s.BeginBatch();
  engine::GameObject* root = s.CreateObject("SponsorBreakCanvas");
  auto* view = root->AddComponent<SponsorBreakView>();
  SponsorBreakView::Parts& p = view->parts;
  p.overlay = s.CreateObject("sponsorBreak", root);
  p.card = wired ? s.CreateObject("sponsorCard", p.overlay) : nullptr;
  p.cardText = On<engine::Text>(s, "sponsorTip", p.overlay);
  p.countdownText = On<engine::Text>(s, "sponsorCountdown", p.overlay);
  p.skipButton = On<engine::Button>(s, "sponsorSkipBtn", p.overlay);
  p.closeButton = On<engine::Button>(s, "sponsorCloseBtn", p.overlay);
  s.EndBatch();
  e.Frame(1.0f / 60);
  return {view, !p.overlay->activeSelf()};
}

// The overlay lays itself out once, then waits hidden for a game to show.
Woken PromoteWaitsHidden(engine::Engine& e, bool wired) {
  auto& s = e.scene;
  s.BeginBatch();
  engine::GameObject* root = s.CreateObject("XCrossPromote");
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* promote = root->AddComponent<XCrossPromote>();
  XCrossPromote::Parts& p = promote->parts;
  p.canvas = canvas;
  p.titleText = On<engine::Text>(s, "Title", root);
  p.descText = On<engine::Text>(s, "Desc", root);
  p.image = On<engine::Image>(s, "Image", root);
  p.playButton = wired ? On<engine::Button>(s, "PlayButton", root) : nullptr;
  p.closeButton = On<engine::Button>(s, "CloseButton", root);
  s.EndBatch();
  e.Frame(1.0f / 60);
  e.Frame(1.0f / 60);
  return {promote, XCrossPromote::instance(e) == promote && promote->IsStarted() && !canvas->enabled()};
}
}  // namespace

TEST(AdsParts, AMissingPartIsReportedByNameWhenTheComponentWakes) {
  testing_support::ExpectPartsChecked({
      {"SponsorBreakCanvas", "SponsorBreakView", "card", false, BreakViewHidesTheOverlay},
      {"XCrossPromote", "XCrossPromote", "playButton", false, PromoteWaitsHidden},
  });
}
