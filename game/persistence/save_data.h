// Named accessors over the settings store for the game's common flags, counters and
// dates. Every key the game keeps in the settings store is listed in settings_keys.h.
#pragma once
#include <string>

#include "engine/core/wall_clock.h"

namespace engine {
class Engine;
}

namespace purrlox::SaveData {

int HighestCatUnlock(engine::Engine& e);
void SetHighestCatUnlock(engine::Engine& e, int highestCat);
void UnlockNewCat(engine::Engine& e);
bool isTutorialBuy(engine::Engine& e);
void AddFirstBuy(engine::Engine& e);
int GetQuickBuy(engine::Engine& e);
void FinishRoomTutorial(engine::Engine& e);
void FinishShopTutorial(engine::Engine& e);
void FinishX2Tutorial(engine::Engine& e);
void FinishMissionTutorial(engine::Engine& e);
bool isFinishRoomTutorial(engine::Engine& e);
bool isFinishShopTutorial(engine::Engine& e);
bool isFinishX2Tutorial(engine::Engine& e);
bool isFinishMissionTutorial(engine::Engine& e);
void Rating(engine::Engine& e);
bool isRating(engine::Engine& e);
void MuteSound(engine::Engine& e, bool state);
bool isSoundMute(engine::Engine& e);
void MuteMusic(engine::Engine& e, bool state);
bool isMusicMute(engine::Engine& e);
std::string GetPlayFabID(engine::Engine& e);
void SetPlayFabID(engine::Engine& e, const std::string& id);
int GetDayOnline(engine::Engine& e);

// Day handling: stores now under "LastDateGame", only after 30 s of running.
void SaveDate(engine::Engine& e);
// The stored date, or now when none is stored.
engine::WallTime GetLastDate(engine::Engine& e);
// True when today's day of the month or month differs from the stored date's (the year is not compared).
bool IsDifferenceDay(engine::Engine& e);
// True when the stage's tutorial flag ("Tutorial_<stage>") is 1.
bool IsTutorialDone(engine::Engine& e, int stage);

}  // namespace purrlox::SaveData
