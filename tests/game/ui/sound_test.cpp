// The garden's sound: the effect pool and its limit, the meow rotation, muting,
// the stored mute choices, the ambient cycle and its restart after a video, and
// the button click sound. A recording silent device stands in for the sound card.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/silent_audio_device.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/test_engine.h"
#include "game/core/game_events.h"
#include "game/persistence/settings_keys.h"
#include "game/scenes/garden_scene.h"
#include "game/ui/button_click_sound.h"
#include "game/ui/main_sound.h"
#include "game/ui/sound_builder.h"
#include "game/core/sound_controller.h"

using namespace purrlox;

namespace {

// Loads a scene that holds just what BuildSound makes and judges it from two sides: the players'
// own mute and busy state, and the list of voices that RecordingDevice was asked to start.
// SoundScene installs that device and stores the mute choices before the scene loads, so the first
// ambient start is recorded too. Time moves only when a test steps frames, and the ambient checks
// measure from the first recorded bed start, not from zero.
constexpr const char* kScene = "SoundScene";
// A coarse step keeps the long cycles cheap: 310 seconds is 6200 frames. The 0.2 second tolerance
// in the timing checks equals four of these steps.
constexpr float kDt = 1.0f / 20;

// Silent, but keeps every voice started: the clip, when, and the voice id.
class RecordingDevice : public engine::SilentAudioDevice {
 public:
  struct Start {
    std::string clip;
    double at;
    engine::VoiceId voice;
  };
  // The clock is kept by reference, so the engine's time has to outlive the device.
  explicit RecordingDevice(const engine::Time& time) : SilentAudioDevice(time), clock(time) {}
  engine::VoiceId Play(const engine::AudioClip& clip, bool loop, float volume) override {
    // The base device issues the voice id, so it plays first; tests pass the same id to Volume and
    // IsPlaying later.
    engine::VoiceId v = SilentAudioDevice::Play(clip, loop, volume);
    // Recorded whether or not the voice is muted, which lets a test read the volume of a muted
    // start.
    starts.push_back({clip.name, clock.time, v});
    return v;
  }
  // Starts of effects (everything but the ambient beds).
  std::vector<std::string> Effects() const {
    // Ended voices stay in the list, so its size counts effects since the scene was loaded, in
    // start order.
    std::vector<std::string> out;
    for (const auto& s : starts)
      if (s.clip != kMountainBed && s.clip != kNatureBed) out.push_back(s.clip);
    return out;
  }
  // Starts of the ambient beds from `since` on.
  std::vector<Start> Beds(double since = 0) const {
    std::vector<Start> out;
    for (const auto& s : starts)
      if ((s.clip == kMountainBed || s.clip == kNatureBed) && s.at >= since) out.push_back(s);
    return out;
  }
  std::vector<Start> starts;

 private:
  const engine::Time& clock;
};

// A scene of the sound builder alone, with the stored prefs given and the
// nature bed's repeat count set before the first frame.
struct SoundScene {
  testing_support::TestEngine t;
  engine::LogCapture log;
  // A view only: the engine owns the device through its audio pointer.
  RecordingDevice* device = nullptr;
  SoundController* sound = nullptr;
  MainSound* music = nullptr;

  explicit SoundScene(int natureLoops = kNatureLoopTimes, std::optional<int> soundPref = {},
                      std::optional<int> musicPref = {}) {
    auto recorder = std::make_unique<RecordingDevice>(t->time);
    // Taken before the move below, which leaves the unique_ptr empty.
    device = recorder.get();
    t->audio = std::move(recorder);
    // Tests for presence, not value: a stored 0 is written, while an empty optional leaves the key
    // unset so that the default is exercised.
    if (soundPref) t->settings.SetInt(PrefKey::Sound, *soundPref);
    if (musicPref) t->settings.SetInt(PrefKey::Music, *musicPref);
    t->RegisterScene(kScene, [](engine::Engine& e) {
      GardenParts parts;
      BuildSound(e, parts);
    });
    t->LoadScene(kScene);
    sound = SoundController::instance(*t);
    music = t->scene.FindObjectOfType<MainSound>();
    music->natureSoundLoopTimes = natureLoops;
    t->Frame(kDt);
  }

  int BusyPlayers() const {
    int n = 0;
    // Each bool adds 0 or 1. Only the effect players are counted, so the ambient bed does not show
    // up here.
    for (auto& p : sound->audioSources) n += p->isPlaying();
    return n;
  }
  // Runs until `seconds` after the first ambient start.
  void RunUntil(double seconds) {
    // With no bed started, at(0) throws instead of giving a meaningless start time. The loop then
    // stops on the first frame at or past the target.
    double start = device->Beds().at(0).at;
    while (t->time.time < start + seconds) t->Frame(kDt);
  }
};

int CountLines(const engine::LogCapture& log, const std::string& line) {
  int n = 0;
  // Whole lines are compared, so a longer line that contains this text is not counted.
  for (const auto& l : log.Lines()) n += l == line;
  return n;
}

TEST(SoundControllerTest, TenEffectPlayersAndOneMusicPlayerInASingleController) {
  SoundScene s;
  ASSERT_NE(s.sound, nullptr);
  const auto& children = s.sound->gameObject().Children();
  // Ten effect players come first and the music player last, which is why index 10 is the music
  // one below.
  ASSERT_EQ(children.size(), 11u);
  for (int i = 0; i < SoundController::kEffectPlayers; ++i) EXPECT_EQ(children[i]->name, "ObjectSound");
  EXPECT_EQ(children[10]->name, "objectMusic");
  EXPECT_EQ(s.sound->audioSources.size(), 10u);
  EXPECT_TRUE(s.sound->gameObject().IsKeptOnLoad());

  auto* second = s.t->scene.CreateObject("SoundController")->AddComponent<SoundController>();
  EXPECT_TRUE(second->gameObject().Children().empty()) << "the second controller makes no players";
  // A weak reference can tell that the object is gone without keeping it alive; the raw pointer
  // must not be used after the next frame.
  std::weak_ptr<engine::GameObject> secondObject = second->gameObject().Ref();
  s.t->Frame(kDt);
  EXPECT_EQ(SoundController::instance(*s.t), s.sound);
  EXPECT_TRUE(secondObject.expired()) << "and is gone after the frame";

  s.t->LoadScene(kScene);
  EXPECT_EQ(SoundController::instance(*s.t), s.sound) << "a reload of the garden keeps the controller";
  EXPECT_EQ(s.t->scene.FindObjectsOfType<SoundController>().size(), 1u);
}

TEST(SoundControllerTest, ElevenEffectsAtOnceTenPlayTheEleventhIsDropped) {
  SoundScene s;
  // All eleven requests fall in one frame, so no clip can end and free a player in between.
  for (int i = 0; i < 11; ++i) s.sound->PlaySFX(CONSTANCE_STRING::TAP_BUY);
  EXPECT_EQ(CountLines(s.log, "Play fxDrop"), 11) << "every request is logged";
  EXPECT_EQ(s.device->Effects(), std::vector<std::string>(10, "Drop"));
  EXPECT_EQ(s.BusyPlayers(), 10);

  // Players are free again once their clip has ended.
  s.t.Run(1.0, kDt);
  EXPECT_EQ(s.BusyPlayers(), 0);
  s.sound->PlaySFX("LevelUp");
  EXPECT_EQ(s.device->Effects().back(), "LevelUp");

  s.sound->PlaySFX("NoSuchClip");
  EXPECT_TRUE(s.log.Has("Play fxNoSuchClip"));
  // Ten Drops plus LevelUp make 11; the unknown name adds no start.
  EXPECT_EQ(s.device->Effects().size(), 11u) << "a name without a clip plays nothing";
  // LevelUp is the one still busy, so the failed request took no player.
  EXPECT_EQ(s.BusyPlayers(), 1);
}

TEST(SoundControllerTest, MeowsRotateFromTheSecond) {
  SoundScene s;
  for (int i = 0; i < 5; ++i) s.sound->PlayRandomMeow();
  // Five calls over four clips show both the first pick and the wrap from meow4 to meow1.
  EXPECT_EQ(s.device->Effects(), (std::vector<std::string>{"meow2", "meow3", "meow4", "meow1", "meow2"}));
}

TEST(SoundControllerTest, MutingReachesEveryPlayerAndUnmutingRestoresThem) {
  SoundScene s;
  s.sound->PlaySFX("Bonus_Gold");
  s.sound->PlaySFX("SFX_harvest");
  // The bed already started in the scene's first frame, so the last one recorded is the current
  // music voice.
  engine::VoiceId musicVoice = s.device->Beds().back().voice;

  s.sound->MuteSFX(true);
  for (auto& p : s.sound->audioSources) EXPECT_TRUE(p->mute());
  for (const auto& start : s.device->starts) {
    // The list mixes the bed with both effects, and the bed must stay audible here.
    if (start.voice == musicVoice) continue;
    EXPECT_FLOAT_EQ(s.device->Volume(start.voice), 0.0f) << start.clip;
  }
  EXPECT_FLOAT_EQ(s.device->Volume(musicVoice), 1.0f) << "effects and music mute separately";
  EXPECT_EQ(s.BusyPlayers(), 2) << "muted effects keep their players";

  s.sound->MuteSFX(false);
  for (auto& p : s.sound->audioSources) EXPECT_FALSE(p->mute());
  for (const auto& start : s.device->starts) EXPECT_FLOAT_EQ(s.device->Volume(start.voice), 1.0f) << start.clip;

  s.sound->MuteMusic(true);
  EXPECT_FLOAT_EQ(s.device->Volume(musicVoice), 0.0f);
  EXPECT_FALSE(s.sound->audioSources[0]->mute());
}

TEST(MainSoundTest, StoredChoicesMuteAtStart) {
  struct Case {
    std::optional<int> soundPref, musicPref;
    bool sfxMuted, musicMuted;
  };
  // In order: nothing stored means both audible, 0 mutes, 1 leaves audible. The mixed rows show
  // that the two choices do not affect each other.
  const Case cases[] = {{{}, {}, false, false}, {0, {}, true, false}, {1, 0, false, true}, {0, 0, true, true}};
  for (const Case& c : cases) {
    SoundScene s(kNatureLoopTimes, c.soundPref, c.musicPref);
    for (auto& p : s.sound->audioSources) EXPECT_EQ(p->mute(), c.sfxMuted);
    EXPECT_EQ(s.sound->musicAudioSource->mute(), c.musicMuted);
    s.sound->PlaySFX("UI_click");
    // The click is the latest start even when muted, so its volume proves that a stored choice
    // also applies to effects begun later.
    EXPECT_FLOAT_EQ(s.device->Volume(s.device->starts.back().voice), c.sfxMuted ? 0.0f : 1.0f);
  }
}

TEST(MainSoundTest, AmbientCycleFollowsItsFixedTimes) {
  struct Case {
    int natureLoops;
    double until;
    std::vector<std::pair<std::string, double>> beds;
  };
  const std::string m = kMountainBed, n = kNatureBed;
  // The mountain bed holds for 92 seconds and each nature repeat for 30. With two repeats: 92,
  // 122, mountain again at 92 + 60 = 152, then 152 + 92 = 244, 274 and 304. With none, the
  // mountain follows itself every 92.
  const Case cases[] = {
      {0, 200, {{m, 0}, {m, 92}, {m, 184}}},
      {1, 200, {{m, 0}, {n, 92}, {m, 122}}},
      {2, 310, {{m, 0}, {n, 92}, {n, 122}, {m, 152}, {n, 244}, {n, 274}, {m, 304}}},
  };
  for (const Case& c : cases) {
    SoundScene s(c.natureLoops);
    s.RunUntil(c.until);
    auto beds = s.device->Beds();
    double t0 = beds.at(0).at;
    // Fatal on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(beds.size(), c.beds.size()) << "nature loops " << c.natureLoops;
    for (size_t i = 0; i < beds.size(); ++i) {
      EXPECT_EQ(beds[i].clip, c.beds[i].first) << "nature loops " << c.natureLoops << ", start " << i;
      EXPECT_NEAR(beds[i].at - t0, c.beds[i].second, 0.2) << "nature loops " << c.natureLoops << ", start " << i;
    }
  }
}

TEST(MainSoundTest, AVideoRestartsTheCycleFromTheMountainOneFrameLater) {
  SoundScene s(2);
  // At 100 the first nature repeat, begun at 92, is still sounding, so the event interrupts it
  // midway.
  s.RunUntil(100);
  engine::VoiceId nature = s.device->Beds().back().voice;
  ASSERT_EQ(s.device->Beds().back().clip, kNatureBed);

  s.t->events.Raise(WatchAdsEvent{});
  // Beds includes starts at exactly this time, so an immediate restart would be caught by the zero
  // count.
  double raisedAt = s.t->time.time;
  EXPECT_EQ(s.device->Beds(raisedAt).size(), 0u) << "nothing changes in the frame of the event";
  s.t->Frame(kDt);
  auto after = s.device->Beds(raisedAt);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].clip, kMountainBed);
  EXPECT_FALSE(s.device->IsPlaying(nature)) << "the mountain bed cuts off the nature bed";

  // The new cycle runs on its own times; the old one's next nature start (at 122) never comes.
  double restart = after[0].at;
  while (s.t->time.time < restart + 160) s.t->Frame(kDt);
  after = s.device->Beds(raisedAt);
  // A surviving old cycle would add a nature start about 22 seconds after the restart and break
  // this count. The new cycle's next start, at 244, lies beyond the 160 seconds run.
  ASSERT_EQ(after.size(), 4u);
  const double expected[] = {0, 92, 122, 152};
  const std::string clips[] = {kMountainBed, kNatureBed, kNatureBed, kMountainBed};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(after[i].clip, clips[i]) << i;
    EXPECT_NEAR(after[i].at - restart, expected[i], 0.2) << i;
  }
}

TEST(ButtonClickSoundTest, EveryButtonClicksOnceWithOrWithoutItsOwnComponent) {
  SoundScene s;
  auto* button = s.t->scene.CreateObject("shopBtn")->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ButtonClickSound* click = AddClickSound(*button);
  // The second call returns the existing component, so a repeated setup cannot double the sound.
  EXPECT_EQ(AddClickSound(*button), click) << "one click sound per button";

  button->Click();
  EXPECT_EQ(s.device->Effects(), std::vector<std::string>{"UI_click"}) << "the component's click, not a second one";
  EXPECT_EQ(clicks, 1);

  // Disabling the component must not silence the button: the count goes from one to two, not to
  // three.
  click->SetEnabled(false);
  button->Click();
  EXPECT_EQ(s.device->Effects().size(), 2u) << "the scene's click sound covers it";

  // A button made later, without a component, clicks too; one that is not interactable does not.
  auto* plain = s.t->scene.CreateObject("later")->AddComponent<engine::Button>();
  plain->Click();
  EXPECT_EQ(s.device->Effects().size(), 3u);
  plain->interactable = false;
  plain->Click();
  // The count stays at three because the refused click makes no sound.
  EXPECT_EQ(s.device->Effects().size(), 3u);
}

}  // namespace
