/*
 * Fills the profile screen anew each time it is enabled, from the player record, the booster
 * table, the gold rate and the stored settings. The cat picture is the default; LoadAvatar swaps
 * in the player's own picture once its file proves usable. While enabled, the popup also listens
 * for the end of a social login, so a picture that arrives then is loaded without reopening it.
 */
#include "game/social/profile_popup.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/core/gold_rate.h"
#include "game/core/singletons.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/settings_keys.h"
#include "game/social/fb_manager.h"
#include "game/social/service_access.h"
#include "game/core/language_controller.h"
#include "game/core/language_table.h"
#include "services/service_hub.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
std::string Localised(engine::Engine& e, TextName name) {
  LanguageTable* table = Singleton<LanguageTable>::Instance(e);
  return table ? table->GetText(name) : std::string();
}

std::string Fill(std::string text, const std::string& value) {
  // Replaces the first placeholder only: "{0}% off" with "15" gives "15% off". A text without one
  // comes back unchanged.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// The bonus line of one booster kind at `level`: the booster's value in percent, or the fallback text.
std::string BonusLine(engine::Engine& e, const BoosterCollection* boosters, BoosterType type, int level,
                      TextName withBonus, TextName without) {
  // A level below 1 stands for no booster bought; a level that the table does not list ends in the
  // same fallback text.
  if (level < 1 || !boosters) return Localised(e, without);
  for (const Booster& b : boosters->list)
    if (b.boosterType == type && b.level == level) {
      char percent[32];
      // "%.0f" rounds instead of cutting off: 0.15 gives "15", and 0.29, whose product can fall
      // just short of 29, still gives "29".
      std::snprintf(percent, sizeof percent, "%.0f", static_cast<double>(b.value) * 100);
      return Fill(Localised(e, withBonus), percent);
    }
  return Localised(e, without);
}

// True when `path` holds a PNG whose header gives it a size.
bool ReadablePng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // These 24 bytes cover the 8-byte PNG signature, the length and type of the first chunk, IHDR,
  // and its width and height; a shorter file fails the read.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G' || h[12] != 'I' || h[13] != 'H') return false;
  // PNG stores sizes with the highest byte first, so the bytes 0, 0, 1, 0 give 256.
  const unsigned w = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
  const unsigned ht = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
  return w > 0 && ht > 0 && w <= 4096 && ht <= 4096;
}
}  // namespace

// A popup that is not whole hides itself.
void ProfilePopup::Awake() {
  // The other methods use these parts without null tests, so a newly added part belongs in this
  // list too.
  if (!engine::CheckParts(*this, "ProfilePopup",
                          {{"levelText", parts.levelText},
                           {"revenueText", parts.revenueText},
                           {"discountText", parts.discountText},
                           {"goldTotalText", parts.goldTotalText},
                           {"goldSpeedText", parts.goldSpeedText},
                           {"fbText", parts.fbText},
                           {"playerNameText", parts.playerNameText},
                           {"profilePic", parts.profilePic},
                           {"avatarCat", parts.avatarCat},
                           {"diamondTag", parts.diamondTag}}))
    gameObject().SetActive(false);
}

void ProfilePopup::OnEnable() {
  // The records are looked up only while their pointers are null, so later openings reuse them;
  // the texts are rebuilt each time.
  if (auto* data = GetService<DataService>(*this)) {
    if (!templateList) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
    if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
    if (!boosterCollection) boosterCollection = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
  }
  if (!goldRate) goldRate = engine().scene.FindObjectOfType<GoldRate>();
  const std::string font = [&] {
    LanguageController* lc = SimpleSingleton<LanguageController>::Instance(engine());
    return lc ? lc->currentFont : std::string();
  }();
  if (playerData && templateList) {
    parts.goldTotalText->text = templateList->ParseToStringNoDecimal(playerData->Gold);
    // Without a GoldRate in the scene the speed is shown as zero.
    const double avg = goldRate ? goldRate->GoldPerSecond() : 0;
    parts.goldSpeedText->text = templateList->ParseToStringDecimal(avg) + "/Sec";
  }
  if (playerData) {
    parts.levelText->text = "Level " + std::to_string(playerData->level);
    parts.revenueText->text = BonusLine(engine(), boosterCollection, BoosterType::FishingEarning,
                                        playerData->fishingEarnLevel, TextName::finishEarningInscrease,
                                        TextName::noFishingEarning);
    parts.discountText->text = BonusLine(engine(), boosterCollection, BoosterType::ShopDiscount,
                                         playerData->discountShopLevel, TextName::allCatsOff, TextName::noDiscount);
    if (!font.empty()) parts.revenueText->font = parts.discountText->font = font;
  }
  services::ServiceHub* hub = GetServiceHub(engine());
  const bool logged = hub && hub->SocialLogin().IsLoggedIn();
  if (logged) {
    parts.diamondTag->SetActive(false);
    parts.fbText->text = "Your progress has been saved successfully";
  }
  parts.playerNameText->text = engine().settings.GetString(PrefKey::FbName);
  parts.avatarCat->sprite = "art/cats/cat_" + std::to_string(FBManager::localAvatarCat);
  const std::string avatar = engine().settings.GetString(PrefKey::PlayerAvatarUrl);
  if (!avatar.empty()) LoadAvatar(avatar);
  // Paired with OnDisable, so a closed popup gets no login events.
  SubscribeEvents<MMFinishLoginFB>();
}

void ProfilePopup::OnDisable() { UnsubscribeEvents<MMFinishLoginFB>(); }

void ProfilePopup::OnMMEvent(const MMFinishLoginFB&) {
  // The path is read from the settings again, as the login may have stored a new one since
  // OnEnable.
  LoadAvatar(engine().settings.GetString(PrefKey::PlayerAvatarUrl));
}

void ProfilePopup::LoadAvatar(const std::string& FilePath) {
  Log("Load avatar : " + FilePath);
  std::error_code ec;
  // With the error code passed in, a file system error makes the test false instead of throwing.
  if (FilePath.empty() || !std::filesystem::is_regular_file(FilePath, ec)) return;
  Log("file exist");
  if (!ReadablePng(FilePath)) return;
  // A new name for every load: pictures are cached by name and the file may have changed.
  const std::string name = "profile/avatar_" + std::to_string(++loads);
  engine().resources.AddFile(name, FilePath);
  parts.profilePic->sprite = name;
  // Reached only after both file checks, so the cat stays visible when the picture is missing or
  // unreadable.
  parts.profilePic->gameObject().SetActive(true);
  parts.avatarCat->gameObject().SetActive(false);
}

void ProfilePopup::Close() { gameObject().SetActive(false); }

}  // namespace purrlox
