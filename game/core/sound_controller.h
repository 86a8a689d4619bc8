// Sound effects by name from a pool of ten players, so several can overlap, and
// the one music player. One controller per game, reached through instance() (null
// when the scene has none, so callers skip sound then); it survives scene loads.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/ui/component_ref.h"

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
  // The number of effect players, whatever `poolSize` holds.
  static constexpr int kEffectPlayers = 10;

  // The controller of the current engine context, or null.
  static SoundController* instance(engine::Engine& e);

  std::vector<engine::AudioClip> clips;  // the effect clips, found by name
  std::vector<engine::ComponentRef<engine::AudioSource>> audioSources;
  engine::ComponentRef<engine::AudioSource> musicAudioSource;
  int meowIndex = 1;  // the last meow played (1..4)
  int poolSize = 10;

  // A second controller destroys itself; the first becomes instance().
  void Awake() override;
  // Keeps the controller across scene loads and creates its players the first time.
  void OnEnable() override;
  void OnDestroy() override;

  // Plays the effect clip named `sfxName` once (logged "Play fx" + name) on the
  // first idle player; dropped when all ten are busy or no clip has that name.
  void PlaySFX(const std::string& sfxName);
  // Plays the next meow of the fixed rotation meow2, meow3, meow4, meow1, ...
  void PlayRandomMeow();
  // Puts `clip` on the music player and starts it from the beginning, cutting off what played.
  void PlayImmediately(const engine::AudioClip& clip, bool loop);
  // Mutes or unmutes every effect player (the clips keep playing silently).
  void MuteSFX(bool isMute);
  // Mutes or unmutes the music player.
  void MuteMusic(bool isMute);

 private:
  void CreatePlayers();
  const engine::AudioClip* FindClip(const std::string& name) const;

  bool sfxMuted = false;
  bool musicMuted = false;
};

}  // namespace purrlox
