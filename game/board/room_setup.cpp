/*
 * Keeps the room's display in step with the player's progress. Start fetches the data, fits the
 * left wall to the screen and fills the cat display; from then on each SlideCameraEvent refreshes
 * texts, boosters and cat. Data that was missing at the start is fetched again on later calls, and
 * until it arrives the methods treat levels as 0 and boosters as not bought.
 */
#include "game/board/room_setup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/core/language_define.h"

namespace purrlox {

namespace {
// A stored choice counts only if it is a known language; an unknown number falls through to the
// device's language.
purrlox::MyLanguage CurrentLanguage(const engine::Engine& e) {
  if (e.settings.HasKey(PrefKey::CurrentLanguage)) {
    auto stored = static_cast<purrlox::MyLanguage>(e.settings.GetInt(PrefKey::CurrentLanguage));
    if (purrlox::IsKnownLanguage(stored)) return stored;
  }
  return purrlox::LanguageForDevice(e.deviceLanguage);
}
}  // namespace

void RoomSetup::Awake() {
  engine::CheckParts(*this, "RoomSetup",
                     {{"panelInfo", parts.panelInfo},
                      {"bonusEarningText", parts.bonusEarningText},
                      {"discountText", parts.discountText},
                      {"room", parts.room},
                      {"leftWall", parts.leftWall},
                      {"skeletonAnimation", parts.skeletonAnimation},
                      {"textSaveMom", parts.textSaveMom}});
}

void RoomSetup::OnEnable() { SubscribeEvents<SlideCameraEvent>(); }

void RoomSetup::OnDisable() { UnsubscribeAllEvents(); }

// Without the data service the pointers stay as they are, so callers must test them after the
// call.
void RoomSetup::Fetch() {
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
}

void RoomSetup::Start() {
  Fetch();
  if (engine::Camera* cam = engine().mainCamera) {
    // The screen's right edge in world units; without a main camera both limits remain 0.
    engine::Vec2 corner = cam->ScreenToWorld({engine().screenSize.x, 0});
    maxX = corner.x;
    maxY = corner.y;
  }
  engine::Vec2 p = parts.leftWall->transform.Position();
  // The wall goes maxX left of the room's centre, pushed 0.25 inwards to stay in view, and keeps
  // its height. With the room at 10.8 and maxX at 5 it lands at 6.05.
  parts.leftWall->transform.SetPosition({parts.room->transform.Position().x - maxX + 0.25f, p.y});
  UpdateCatSlot();
}

void RoomSetup::UpdateCatSlot() {
  if (!catDataCollection) Fetch();
  if (!catDataCollection) return;
  int highest = SaveData::HighestCatUnlock(engine());
  catSlotAnimation = catDataCollection->GetAnimationIdle(highest);
  engine::GameObject& display = *parts.skeletonAnimation;
  if (auto* picture = display.GetComponent<engine::SpriteRenderer>())
    picture->sprite = catDataCollection->GetCatData(highest).catIcon;
  // Switching off first makes the activation a real change even when the display was already on;
  // it ends up active in both cases.
  display.SetActive(false);
  display.SetActive(true);
}

// Compares whole names, and answers false while the player data is not loaded.
bool RoomSetup::isPlayerUnlocked(const std::string& boosterName) const {
  if (!playerData) return false;
  const auto& owned = playerData->boostersUnlocked;
  return std::find(owned.begin(), owned.end(), boosterName) != owned.end();
}

void RoomSetup::EnableTextMom() {
  parts.textSaveMom->SetActive(engine().settings.GetInt(PrefKey::Story3) == 1);
}

engine::Routine RoomSetup::EnableTextMomLater() {
  // The story setting is read after the half second, not when the slide began, so a change in
  // between counts.
  co_await engine::Wait(0.5);
  EnableTextMom();
}

// Builds one bonus line. A level of 0 or less gives the `none` text; otherwise the booster of that
// level and type supplies the percentage for `format`. With no matching booster the number is 0,
// and with no language table the line is empty.
std::string RoomSetup::BonusText(int level, BoosterType type, purrlox::TextName none, purrlox::TextName format) const {
  purrlox::MyLanguage language = CurrentLanguage(engine());
  auto text = [&](purrlox::TextName key) -> std::string {
    return languageTable ? languageTable->GetText(key, language) : std::string();
  };
  if (level <= 0) return text(none);
  double value = 0;
  if (boosterCollection)
    for (const Booster& b : boosterCollection->list)
      if (b.level == level && b.boosterType == type) {
        // Values are stored as fractions, so 0.15 is shown as 15.
        value = b.value * 100.0;
        break;
      }
  std::string result = text(format);
  // Rounded, not cut off: 0.29 times 100 comes out slightly below 29 in binary and would otherwise
  // show as 28.
  std::string number = std::to_string(static_cast<long long>(std::llround(value)));
  // Replaces every "{0}", three characters long, and resumes the search behind the inserted number
  // so that it is not scanned again.
  for (size_t at = result.find("{0}"); at != std::string::npos; at = result.find("{0}", at + number.size()))
    result.replace(at, 3, number);
  return result;
}

void RoomSetup::OnMMEvent(const SlideCameraEvent& e) {
  if (!playerData) Fetch();
  int earnLevel = playerData ? playerData->fishingEarnLevel : 0;
  int discountLevel = playerData ? playerData->discountShopLevel : 0;
  engine::Debug::LogDebug("fishsing level = " + std::to_string(earnLevel));
  // The font follows the language, because the texts set below may need other glyphs after a
  // language change.
  std::string font(purrlox::FontName(CurrentLanguage(engine())));
  if (e.area == GameArea::Room) {
    parts.bonusEarningText->text = BonusText(earnLevel, BoosterType::FishingEarning,
                                             purrlox::TextName::noFishingEarning,
                                             purrlox::TextName::finishEarningInscrease);
    parts.bonusEarningText->font = font;
    parts.discountText->text =
        BonusText(discountLevel, BoosterType::ShopDiscount, purrlox::TextName::noDiscount, purrlox::TextName::allCatsOff);
    parts.discountText->font = font;
    parts.panelInfo->SetActive(true);
    StartCoroutine(EnableTextMomLater());
  } else {
    parts.textSaveMom->SetActive(false);
    parts.panelInfo->SetActive(false);
  }
  UpdateCatSlot();
  // Boosters are only ever switched on here; one that is not bought keeps the state it had.
  for (auto* b : boosters)
    if (isPlayerUnlocked(b->name)) b->SetActive(true);
  if (e.area == GameArea::Room) {
    std::string fresh = engine().settings.GetString(PrefKey::NewBooster);
    // All markers are hidden before the fresh ones are shown, which removes those left from an
    // earlier visit. An object without children has no marker and is passed over.
    for (auto* b : boosters)
      if (!b->Children().empty()) b->Children().front()->SetActive(false);
    for (auto* b : boosters)
      if (!b->Children().empty() && fresh.find(b->name) != std::string::npos) b->Children().front()->SetActive(true);
  }
  // Must stay after the marker step, which still needs the stored names; it runs for slides in
  // both directions.
  engine().settings.SetString(PrefKey::NewBooster, "");
}

}  // namespace purrlox
