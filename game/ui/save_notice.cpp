/*
 * Keeps a banner's active state equal to what the storage reports, asking it once at start and
 * again on every update. The builder puts the component on the canvas and the banner below it as a
 * child, so hiding the banner does not stop the polling that must show it again.
 */
#include "game/ui/save_notice.h"

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/language_text.h"

namespace purrlox {

namespace {
// Above the shop (20) and the popups: the player must see that progress is at risk.
constexpr int kNoticeCanvasOrder = 90;
}  // namespace

void SaveNotice::Awake() { engine::CheckParts(*this, "SaveNotice", {{"saveNotice", parts.saveNotice}}); }

void SaveNotice::Start() { parts.saveNotice->SetActive(engine().storage.Failing()); }

void SaveNotice::Update() {
  const bool failing = engine().storage.Failing();
  // Compared first, so SetActive runs once when saving begins to fail and once when it recovers,
  // not every frame.
  if (parts.saveNotice->activeSelf() != failing) parts.saveNotice->SetActive(failing);
}

void BuildSaveNotice(engine::Engine& e) {
  auto& s = e.scene;
  engine::GameObject* canvas = s.CreateObject("SaveNoticeCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kNoticeCanvasOrder;
  auto* notice = canvas->AddComponent<SaveNotice>();

  engine::GameObject* banner = engine::CreateUiObject(s, "saveNotice", canvas, {960, 150});
  auto* rt = engine::RectTransform::Of(*banner);
  // Anchor and pivot both sit at the middle of the top edge, so the banner's own top lies 180
  // units below the canvas top.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, -180};
  auto* back = banner->AddComponent<engine::Image>();
  back->color = engine::Color::Hex(0xB3261E);
  back->cornerRadius = 18;
  // Taps go through the banner to the controls it covers.
  back->raycastTarget = false;

  engine::GameObject* label = engine::CreateUiObject(s, "saveNoticeText", banner);
  auto* lrt = engine::RectTransform::Of(*label);
  lrt->Stretch();
  // Relative to the stretched size: 960 by 150 leaves 920 by 130 for the text.
  lrt->sizeDelta = {-40, -20};
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 34;
  text->color = engine::Color::Hex(0xFFFFFF);
  text->wrap = true;
  text->bestFit = true;
  text->maxFontSize = 34;
  text->minFontSize = 18;
  label->AddComponent<LanguageText>()->textName = TextName::saveFailed;
  // Awake checks this pointer, and Start and Update rely on it.
  notice->parts.saveNotice = banner;
}

}  // namespace purrlox
