// The localisation objects of the garden scene.
#include "game/core/ui_kit.h"
#include "game/ui/language_builder.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"
#include "game/core/garden_parts.h"
#include "game/ui/language_button.h"
#include "game/core/language_controller.h"
#include "game/core/language_image.h"
#include "game/ui/language_popup.h"
#include "game/core/language_table.h"
#include "game/core/language_text.h"
#include "game/core/my_language.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// Above the heads-up display and the economy's windows.
constexpr int kPopupSortingOrder = 30;

// Each language's name in itself, so a player finds their own whatever is shown now.
constexpr std::array<std::string_view, purrlox::myLanguageCount> kOwnNames = {
    "English", "ไทย", "한국어", "中文", "Tiếng Việt", "Русский", "日本語", "Português"};

// Looks the controller up through SimpleSingleton first, so the fonts below are filled in only on
// a newly made one; a controller that already serves keeps the fonts it has.
void BuildController(engine::Engine& e) {
  // A controller kept from an earlier load of the garden goes on serving.
  if (SimpleSingleton<LanguageController>::Instance(e)) return;
  auto* controller = e.scene.CreateObject("LanguageController")->AddComponent<LanguageController>();
  controller->ENFont = purrlox::FontName(purrlox::MyLanguage::ENGLISH);
  controller->VIFont = purrlox::FontName(purrlox::MyLanguage::VIETNAMESE);
  controller->RUFont = purrlox::FontName(purrlox::MyLanguage::RUSSIAN);
  controller->KRFont = purrlox::FontName(purrlox::MyLanguage::KOREAN);
  controller->THFOnt = purrlox::FontName(purrlox::MyLanguage::THAILAND);
}

// Builds one card under the panel and returns its LanguageButton, which BuildPopup files under the
// same value. The numeric value of `language` decides the object's name, its place in the grid and
// its entry in kOwnNames, so that table must keep the order of MyLanguage.
LanguageButton* BuildChoice(engine::Scene& s, GameObject* panel, purrlox::MyLanguage language) {
  const int value = static_cast<int>(language);
  // Two columns, filled row by row: even values go left, odd ones right, and the integer division
  // gives the row. Value 5 lands at x 200 and y 380 - 2 * 260 = -140. With cards of 360 by 220,
  // the steps of 400 and 260 leave a gap of 40 both ways.
  const Vec2 at{value % 2 == 0 ? -200.0f : 200.0f, 380.0f - static_cast<float>(value / 2) * 260};
  GameObject* o = UiObject(s, "languageBtn" + std::to_string(value), panel, {360, 220}, at);
  auto* image = o->AddComponent<engine::Image>();
  image->color = Palette::Cream;
  image->cornerRadius = 24;
  auto* choice = o->AddComponent<LanguageButton>();
  choice->thisLanguage = language;
  choice->parts.thisImage = image;
  // No flag pictures: a language is not a country, so each choice is its name on a card.
  GameObject* label = UiObject(s, "languageName", o, {340, 200}, {0, 0});
  engine::Text* name = AddText(*label, 56, std::string(kOwnNames[static_cast<size_t>(value)]));
  // The font belongs to the card's own language, not to the current one, because the names stand
  // side by side in different scripts. The label gets no LanguageText, since its wording must stay
  // the same in each language.
  name->font = std::string(purrlox::FontName(language));
  name->wrap = false;
  name->bestFit = true;
  name->maxFontSize = 56;
  name->minFontSize = 28;
  GameObject* overlay = UiObject(s, "overlay", o, {360, 220}, {0, 0});
  auto* mark = overlay->AddComponent<engine::Image>();
  mark->color = engine::Color(0.36f, 0.77f, 0.42f, 0.45f);  // the selection: a green veil over the card
  mark->cornerRadius = 24;
  // The veil is as large as the card and lies over it, so it must let touches through to the
  // button beneath.
  mark->raycastTarget = false;
  overlay->SetActive(false);
  choice->parts.overlay = overlay;
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The listener keeps a plain pointer to the choice, which sits on the same object as the button.
  button->onClick.AddListener([choice] { choice->OnButtonPressed(); });
  return choice;
}

// Builds the window from the outside in: canvas, full-screen backdrop, panel, then title, cards
// and close button. The popup component sits on the backdrop object, so hiding that one object
// hides the whole window.
void BuildPopup(engine::Scene& s) {
  GameObject* canvas = s.CreateObject("LanguageCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;

  GameObject* popupObject = engine::CreateUiObject(s, "languagePopup", canvas);
  engine::RectTransform::Of(*popupObject)->Stretch();
  // The dimmed backdrop takes the touches meant for what lies under the popup.
  popupObject->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.6f);
  auto* popup = popupObject->AddComponent<LanguagePopup>();

  GameObject* panel = UiObject(s, "languagePanel", popupObject, {900, 1400}, {0, 0});
  auto* back = panel->AddComponent<engine::Image>();
  back->color = engine::Color::Hex(0xFFF4E0);
  back->cornerRadius = 40;

  GameObject* title = UiObject(s, "languageTitle", panel, {600, 140}, {0, 580});
  auto* titleImage = title->AddComponent<engine::Image>();
  titleImage->raycastTarget = false;
  titleImage->preserveAspect = true;
  title->AddComponent<LanguageImage>()->listSprite = {"art/ui/language_title"};
  GameObject* titleText = UiObject(s, "languageTitleText", title, {600, 140}, {0, 0});
  AddText(*titleText, 64);
  titleText->AddComponent<LanguageText>()->textName = purrlox::TextName::language;

  // Slot i must hold the card of language value i, because LanguagePopup::MarkButtons compares the
  // slot index with the selected value.
  for (int value = 0; value < purrlox::myLanguageCount; ++value)
    popup->parts.languageButtons[value] = BuildChoice(s, panel, static_cast<purrlox::MyLanguage>(value));

  GameObject* close = UiObject(s, "languageCloseBtn", panel, {400, 140}, {0, -580});
  auto* closeImage = close->AddComponent<engine::Image>();
  closeImage->color = engine::Color::Hex(0x4CAF50);
  closeImage->cornerRadius = 24;
  // Closing is also what saves: a pick on a card only changes the popup's selection until this
  // button runs OnClosePopup.
  close->AddComponent<engine::Button>()->onClick.AddListener([popup] { popup->OnClosePopup(); });
  GameObject* label = UiObject(s, "languageCloseText", close, {400, 140}, {0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 56;
  text->raycastTarget = false;
  label->AddComponent<LanguageText>()->textName = purrlox::TextName::done;

  // Hidden last, once its parts are wired. Showing it later runs OnEnable, which marks the stored
  // language.
  popupObject->SetActive(false);
}
}  // namespace

// The table and the popup are created on each call, while the controller is created only when none
// answers.
void BuildLanguage(engine::Engine& e, GardenParts& /*parts*/) {
  BuildController(e);
  e.scene.CreateObject("LanguageDefine")->AddComponent<LanguageTable>();
  BuildPopup(e.scene);
}

}  // namespace purrlox
