// Sound effects by name and the meow rotation. One controller per game, reached
// through instance() (null when the scene has none, so callers skip sound then).
// The effect players and clips are attached by the audio backend.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace purrlox {

// Effect names played from game code.
struct CONSTANCE_STRING {
  static constexpr const char* TAP_BUY = "Drop";
  static constexpr const char* COLLECT_GOLD = "SFX_harvest";
  static constexpr const char* UNLOCK_NEW_CAT = "SFX_unlock_new_cat";
  static constexpr const char* MERGE_SOUND = "ItemCrush";
  static constexpr const char* TAP_ITEM = "mergeSound";
  static constexpr const char* OFFER_UPGRADE_SHOW = "OFFER_UPGRADE_SHOW";
  static constexpr const char* OFFER_UPGRADE_SUCCESS = "OFFER_UPGRADE_SUCCESS";
};

class SoundController : public engine::Component {
 public:
  // The controller of the current engine context, or null.
  static SoundController* instance();

  int meowIndex = 1;  // the last meow played (1..4)
  int poolSize = 10;

  void Awake() override;
  void OnDestroy() override;

  // Plays the effect clip named `sfxName` once (logged "Play fx" + name).
  void PlaySFX(const std::string& sfxName);
  // Plays the next meow of the fixed rotation meow2, meow3, meow4, meow1, ...
  void PlayRandomMeow();
};

}  // namespace purrlox
