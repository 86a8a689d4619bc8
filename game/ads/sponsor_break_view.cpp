/*
 * Draws the state of the service hub's break and passes the player's close back to it. The builder
 * makes the canvas, wires the parts and leaves the overlay hidden, while Awake reads the tips from
 * a JSON resource. Update then polls the break, shows or hides the overlay to match, and picks the
 * tip, the countdown text and the button to display. Both buttons end in the same Close call, so
 * whether a break counts as watched is not decided here. The component sits on the canvas root
 * rather than the overlay because it must keep updating while the overlay is inactive.
 */
#include "game/ads/sponsor_break_view.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"
#include "game/social/service_access.h"
#include "game/core/language_table.h"
#include "game/core/popup_marker.h"
#include "services/service_hub.h"

namespace purrlox {
using namespace ui_kit;

namespace {
// Above the shop (20) and the language window (30).
constexpr int kBreakCanvasOrder = 100;
constexpr float kBobSeconds = 1.6f;  // one gentle bob of the card
// CardText returns a reference, so its empty answer must be an object that outlives the call.
const std::string kEmpty;

// A missing language or a value that is not an array gives an empty list. Entries that are not
// strings are dropped, so one bad card does not cost the others.
std::vector<std::string> Cards(const nlohmann::json& j, const char* language) {
  std::vector<std::string> out;
  if (auto it = j.find(language); it != j.end() && it->is_array())
    for (auto& c : *it)
      if (c.is_string()) out.push_back(c.get<std::string>());
  return out;
}
}  // namespace

void SponsorBreakView::Awake() {
  if (!engine::CheckParts(*this, "SponsorBreakView",
                          {{"overlay", parts.overlay},
                           {"card", parts.card},
                           {"cardText", parts.cardText},
                           {"countdownText", parts.countdownText},
                           {"skipButton", parts.skipButton},
                           {"closeButton", parts.closeButton}}))
    return;
  auto text = engine().resources.LoadText("text/sponsor_cards");
  // With exceptions turned off, malformed JSON comes back as a discarded value, which is not an
  // object; the check below covers a missing resource and a broken one alike.
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    engine::Debug::LogWarning("sponsor break cards missing: the break shows no tip");
    return;
  }
  englishCards = Cards(j, "en");
  vietnameseCards = Cards(j, "vi");
}

const std::string& SponsorBreakView::CardText(int index) const {
  const auto& cards =
      StoredLanguage(engine()) == MyLanguage::VIETNAMESE && !vietnameseCards.empty() ? vietnameseCards : englishCards;
  if (cards.empty()) return kEmpty;
  // With 5 cards, index 7 gives 7 % 5 = 2, the third card. The absolute value keeps a small
  // negative index from becoming a huge unsigned one.
  return cards[static_cast<size_t>(std::abs(index)) % cards.size()];
}

void SponsorBreakView::Close() {
  if (auto* hub = GetServiceHub(engine())) hub->Break().Close();
}

void SponsorBreakView::Update() {
  auto* hub = GetServiceHub(engine());
  const bool showing = hub && hub->Break().IsShowing();
  if (parts.overlay->activeSelf() != showing) parts.overlay->SetActive(showing);
  if (!showing) {
    // Resetting here makes the next break start its bob from phase zero.
    shownFor = 0;
    return;
  }
  auto& b = hub->Break();
  shownFor += engine().time.unscaledDeltaTime;
  parts.cardText->text = CardText(b.CardIndex());
  parts.countdownText->text = b.Countdown() > 0 ? std::to_string(b.Countdown()) : "";
  const bool done = b.CloseButtonVisible();
  if (parts.closeButton->gameObject().activeSelf() != done) parts.closeButton->gameObject().SetActive(done);
  if (parts.skipButton->gameObject().activeSelf() == done) parts.skipButton->gameObject().SetActive(!done);
  // The scale swings between 0.975 and 1.025: at 0.4 s, a quarter of the 1.6 s bob, the sine is 1
  // and the card is 2.5% larger.
  const float s = 1 + 0.025f * std::sin(static_cast<float>(shownFor) * 6.2831853f / kBobSeconds);
  parts.card->transform.localScale = {s, s};
}

void BuildSponsorBreakView(engine::Engine& e) {
  auto& s = e.scene;
  engine::GameObject* root = s.CreateObject("SponsorBreakCanvas");
  root->AddComponent<engine::Canvas>()->sortingOrder = kBreakCanvasOrder;
  auto* view = root->AddComponent<SponsorBreakView>();

  engine::GameObject* overlay = UiObject(s, "sponsorBreak", root, {1080, 1920}, {0, 0});
  engine::RectTransform::Of(*overlay)->Stretch();
  auto* marker = overlay->AddComponent<PopupMarker>();
  AddPanel(*overlay, engine::Color(0.16f, 0.11f, 0.08f, 0.82f), 0, true);  // takes every touch behind it

  engine::GameObject* card = UiObject(s, "sponsorCard", overlay, {860, 900}, {0, 60});
  AddPanel(*card, Palette::Cream, 16, true);
  AddPicture(*UiObject(s, "sponsorCat", card, {360, 360}, {0, 170}), "art/cats/cat_7");
  view->parts.cardText = AddText(*UiObject(s, "sponsorTip", card, {760, 260}, {0, -160}), 44);
  view->parts.cardText->wrap = true;
  view->parts.countdownText = AddText(*UiObject(s, "sponsorCountdown", overlay, {200, 120}, {0, -560}), 90, "",
                                engine::TextAnchor::MiddleCenter, Palette::Light);

  engine::GameObject* skip = UiObject(s, "sponsorSkipBtn", overlay, {110, 110}, {-70, -70}, {1, 1});
  AddPanel(*skip, Palette::Locked, 16, true);
  AddText(*UiObject(s, "sponsorSkipText", skip, {110, 110}, {0, 0}), 56, "x", engine::TextAnchor::MiddleCenter,
          Palette::Light);
  view->parts.skipButton = skip->AddComponent<engine::Button>();

  // Shares the countdown's place under the card; Update blanks the number once it reaches 0.
  engine::GameObject* close = UiObject(s, "sponsorCloseBtn", overlay, {420, 140}, {0, -560});
  AddPanel(*close, Palette::Green, 16, true);
  AddText(*UiObject(s, "sponsorCloseText", close, {420, 140}, {0, 0}), 54, "OK", engine::TextAnchor::MiddleCenter,
          Palette::Light);
  view->parts.closeButton = close->AddComponent<engine::Button>();

  view->parts.overlay = overlay;
  view->parts.card = card;
  engine::Component* owner = view;
  // The listeners hold a reference that does not keep the root alive, and check it before they
  // touch the raw view pointer.
  auto ref = root->Ref();
  auto onClose = [ref, owner] {
    if (auto held = ref.lock(); held && !held->IsDestroyed()) static_cast<SponsorBreakView*>(owner)->Close();
  };
  view->parts.skipButton->onClick.AddListener(onClose);
  view->parts.closeButton->onClick.AddListener(onClose);
  // Escape skips the break while it runs and closes it once it is done.
  marker->closeButton = view->parts.skipButton;
  marker->confirmButton = view->parts.closeButton;
  close->SetActive(false);
  overlay->SetActive(false);
}

}  // namespace purrlox
