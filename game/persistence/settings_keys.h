// Every key the game keeps in the settings store.
#pragma once
#include <string>

namespace purrlox::PrefKey {

// "Tutorial_" followed by the stage number: 1 when that stage is finished.
inline std::string Tutorial(int stage) { return "Tutorial_" + std::to_string(stage); }
inline constexpr const char* DayOnline = "DayOnline";
inline constexpr const char* LastDateGame = "LastDateGame";
inline constexpr const char* HighestLevelCat = "HighestLevelCat";
inline constexpr const char* FirstBuy = "FirstBuy";
inline constexpr const char* QuickBuy = "QuickBuy";
inline constexpr const char* RoomTutorial = "RoomTutorial";
inline constexpr const char* ShopTutorial = "ShopTutorial";
inline constexpr const char* X2Tutorial = "X2Tutorial";
inline constexpr const char* MissionTutorial = "MissionTutorial";
inline constexpr const char* Rating = "Rating";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* PlayFabID = "PlayFabID";
inline constexpr const char* BackUpPlayerData = "BACK_UP_PLAYERDATA";
inline constexpr const char* BackUpMission = "BACK_UP_MISSION";
inline constexpr const char* BackUpSpot = "BACK_UP_SPOT";
inline constexpr const char* CurrentLanguage = "CurrentLanguage";
inline constexpr const char* NewBooster = "NewBooster";
inline constexpr const char* OfflineTime = "OfflineTime";
inline constexpr const char* Story3 = "Story3";
inline constexpr const char* UnlockRoom = "UnlockRoom";
inline constexpr const char* OfferUpgradeShow = "OFFER_UPGRADE_SHOW";
inline constexpr const char* OfferUpgradeSuccess = "OFFER_UPGRADE_SUCCESS";
inline constexpr const char* PlayerAvatarUrl = "PLAYERAVATARURL";
inline constexpr const char* PlayerFbId = "PLAYERFBID";
inline constexpr const char* FbId = "fbId";
inline constexpr const char* FbName = "fbName";
inline constexpr const char* Url = "url";

// Options of the settings' saves and display pages.
inline constexpr const char* NumberNotation = "NumberNotation";      // 0 suffix, 1 scientific, 2 engineering
inline constexpr const char* ReduceMotion = "ReduceMotion";          // 1: no screen-wide dims or camera punches
inline constexpr const char* UiScale = "UiScale";                    // interface scale in percent, 80..150
inline constexpr const char* AutosaveSeconds = "AutosaveSeconds";    // seconds of play between autosaves, 10..600
// Play statistics.
inline constexpr const char* StatPlaySeconds = "StatPlaySeconds";
inline constexpr const char* StatMerges = "StatMerges";
inline constexpr const char* StatEggsOpened = "StatEggsOpened";
inline constexpr const char* StatGoldEarned = "StatGoldEarned";  // a double, as text
inline constexpr const char* StatBaskets = "StatBaskets";
inline constexpr const char* StatVideos = "StatVideos";
inline constexpr const char* StatBestCat = "StatBestCat";
inline constexpr const char* StatBestCatDate = "StatBestCatDate";
// The moment the last rolling backup was written.
inline constexpr const char* LastBackupTime = "LastBackupTime";

}  // namespace purrlox::PrefKey
