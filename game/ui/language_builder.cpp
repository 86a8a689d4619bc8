// The localisation objects of the garden scene.
#include "game/scenes/ui_kit.h"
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
#include "game/scenes/garden_scene.h"
#include "game/ui/language_button.h"
#include "game/ui/language_controller.h"
#include "game/ui/language_image.h"
#include "game/ui/language_popup.h"
#include "game/ui/language_table.h"
#include "game/ui/language_text.h"
#include "game/ui/my_language.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// Above the heads-up display and the economy's windows.
constexpr int kPopupSortingOrder = 30;

// Flag picture names by MyLanguage value.
constexpr std::array<std::string_view, purrlox::myLanguageCount> kFlagCodes = {"en", "th", "ko", "zh",
                                                                            "vi", "ru", "ja", "pt"};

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

LanguageButton* BuildChoice(engine::Scene& s, GameObject* panel, purrlox::MyLanguage language) {
  const int value = static_cast<int>(language);
  const Vec2 at{value % 2 == 0 ? -200.0f : 200.0f, 380.0f - static_cast<float>(value / 2) * 260};
  GameObject* o = UiObject(s, "languageBtn" + std::to_string(value), panel, {360, 220}, at);
  auto* image = o->AddComponent<engine::Image>();
  image->preserveAspect = true;
  auto* choice = o->AddComponent<LanguageButton>();
  choice->thisLanguage = language;
  choice->thisImage = image;
  for (size_t i = 0; i < kFlagCodes.size(); ++i) choice->flag[i] = "art/ui/flags/" + std::string(kFlagCodes[i]);
  GameObject* overlay = UiObject(s, "overlay", o, {360, 220}, {0, 0});
  auto* mark = overlay->AddComponent<engine::Image>();
  mark->sprite = "art/ui/language_selected";
  mark->raycastTarget = false;
  overlay->SetActive(false);
  choice->overlay = overlay;
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = image;
  button->onClick.AddListener([choice] { choice->OnButtonPressed(); });
  return choice;
}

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

  for (int value = 0; value < purrlox::myLanguageCount; ++value)
    popup->languageButtons.push_back(BuildChoice(s, panel, static_cast<purrlox::MyLanguage>(value)));

  GameObject* close = UiObject(s, "languageCloseBtn", panel, {400, 140}, {0, -580});
  auto* closeImage = close->AddComponent<engine::Image>();
  closeImage->color = engine::Color::Hex(0x4CAF50);
  closeImage->cornerRadius = 24;
  close->AddComponent<engine::Button>()->onClick.AddListener([popup] { popup->OnClosePopup(); });
  GameObject* label = UiObject(s, "languageCloseText", close, {400, 140}, {0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 56;
  text->raycastTarget = false;
  label->AddComponent<LanguageText>()->textName = purrlox::TextName::done;

  popupObject->SetActive(false);
}
}  // namespace

void BuildLanguage(engine::Engine& e, GardenParts& /*parts*/) {
  BuildController(e);
  e.scene.CreateObject("LanguageDefine")->AddComponent<LanguageTable>();
  BuildPopup(e.scene);
}

}  // namespace purrlox
