// The audio layer: WAV headers, clips from the content folder, and sources on the
// silent device (busy for the clip's real length, mute by volume, one stream).
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/late_audio_device.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/audio/wav_format.h"
#include "test_engine.h"

using namespace engine;

namespace {

// Writes the low byte first, as RIFF files store numbers: 88200 (0x15888) becomes 88 58 01 00.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
// The declared size is separate from the body, so a header can claim more bytes than follow. An
// odd body gets one pad byte that the declared size leaves out: "abcde" declares 5 and takes up 6.
void Chunk(std::string& s, const char* id, const std::string& body, uint32_t declared) {
  s += id;
  Put32(s, declared);
  s += body;
  if (body.size() & 1) s.push_back(0);
}

// The defaults describe 16-bit mono PCM at 44100 Hz, which is 88200 bytes per second. Tests set
// fields by designated initializers, which must keep the order of declaration here.
struct WavSpec {
  uint16_t tag = 1, channels = 1, blockAlign = 2;
  uint32_t rate = 44100;
  uint32_t fmtExtra = 0;    // bytes after the 16 basic format bytes
  std::string before = {};  // a chunk of this body ("LIST") before the format
  // Declared is what the data header claims and Present is how many bytes are really written; they
  // differ for a truncated file.
  uint32_t dataDeclared = 0;
  uint32_t dataPresent = 0;
  bool formatFirst = true;
};

// Builds everything after the RIFF size first, because that size must be known before it can be
// written. It counts "WAVE" and the chunks but not the 8 bytes in front: 36 plus the data for a
// default spec.
std::string MakeWav(const WavSpec& w) {
  std::string fmt;
  Put16(fmt, w.tag);
  Put16(fmt, w.channels);
  Put32(fmt, w.rate);
  Put32(fmt, w.rate * w.blockAlign);
  Put16(fmt, w.blockAlign);
  // Bits per sample follow from the frame size, 2 * 8 / 1 = 16 by default. The max keeps a spec
  // with zero channels from dividing by zero.
  Put16(fmt, static_cast<uint16_t>(w.blockAlign * 8 / std::max<uint16_t>(1, w.channels)));
  fmt += std::string(w.fmtExtra, '\0');
  std::string body = "WAVE";
  if (!w.before.empty()) Chunk(body, "LIST", w.before, static_cast<uint32_t>(w.before.size()));
  std::string data(w.dataPresent, '\x11');
  if (w.formatFirst) Chunk(body, "fmt ", fmt, static_cast<uint32_t>(fmt.size()));
  // Written directly instead of through Chunk, so no pad byte is added after the data.
  body += "data";
  Put32(body, w.dataDeclared);
  body += data;
  if (!w.formatFirst) Chunk(body, "fmt ", fmt, static_cast<uint32_t>(fmt.size()));
  std::string file = "RIFF";
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

Result<WavFormat> Read(const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadWavFormat(in);
}

TEST(WavFormatTest, LengthComesFromTheHeaderAndTheBytesPresent) {
  struct Case {
    const char* what;
    WavSpec spec;
    double seconds;
  };
  // Each expected length is the sample bytes present divided by rate * blockAlign. The stereo case
  // gives 44100 / (22050 * 4) = 0.5, and the truncated one 22050 / 88200 = 0.25 although its
  // header declares a full second.
  const Case cases[] = {
      {"mono 16-bit, one second", {.dataDeclared = 88200, .dataPresent = 88200}, 1.0},
      {"stereo 22.05 kHz after an odd-sized chunk",
       {.channels = 2, .blockAlign = 4, .rate = 22050, .before = "abcde", .dataDeclared = 44100, .dataPresent = 44100},
       0.5},
      {"format chunk with extension bytes", {.fmtExtra = 2, .dataDeclared = 44100, .dataPresent = 44100}, 0.5},
      {"a truncated file counts only the samples present", {.dataDeclared = 88200, .dataPresent = 22050}, 0.25},
      {"float samples", {.tag = 3, .blockAlign = 4, .dataDeclared = 176400, .dataPresent = 176400}, 1.0},
  };
  for (const Case& c : cases) {
    auto format = Read(MakeWav(c.spec));
    // Must be an ASSERT, since value() below is meaningful only for a result that is ok.
    ASSERT_TRUE(format.ok()) << c.what << ": " << format.error();
    EXPECT_NEAR(format.value().Seconds(), c.seconds, 1e-4) << c.what;
  }
}

TEST(WavFormatTest, RejectsWhatIsNotAReadableWave) {
  WavSpec zeroFrame{.blockAlign = 0, .dataDeclared = 10, .dataPresent = 10};
  WavSpec compressed{.tag = 85, .dataDeclared = 10, .dataPresent = 10};
  WavSpec dataFirst{.dataDeclared = 10, .dataPresent = 10, .formatFirst = false};
  // The hand-written headers pass their length of 12 because they contain zero bytes; built from
  // the bare literal, the string would stop at the first of them.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"another RIFF type", std::string("RIFF\x04\0\0\0AVI ", 12)},
      {"header only", std::string("RIFF\x04\0\0\0WAVE", 12)},
      {"zero frame size", MakeWav(zeroFrame)},
      {"compressed samples", MakeWav(compressed)},
      {"data before format", MakeWav(dataFirst)},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(Read(bytes).ok()) << what;
}

TEST(AudioClipTest, ShippedClipsHaveTheirRealLength) {
  Resources resources(PURRLOX_CONTENT_DIR);
  auto mountain = LoadAudioClip(resources, "ambient_mountain", AudioLoadType::Streamed);
  ASSERT_TRUE(mountain.ok()) << mountain.error();
  // Tied to the real content folder: replacing this clip by one of another length means changing
  // the number here.
  EXPECT_NEAR(mountain.value().length, 92.0, 0.01);
  EXPECT_EQ(mountain.value().loadType, AudioLoadType::Streamed);
  auto click = LoadAudioClip(resources, "UI_click");
  ASSERT_TRUE(click.ok()) << click.error();
  EXPECT_EQ(click.value().name, "UI_click");
  EXPECT_GT(click.value().length, 0.05);
  EXPECT_LT(click.value().length, 1.0);

  EXPECT_FALSE(LoadAudioClip(resources, "no_such_clip").ok());
  EXPECT_FALSE(LoadAudioClip(resources, "../audio/UI_click").ok()) << "names stay inside the content folder";
}

// Runs sources against the engine's silent device. The two clips are made up in memory, with a
// name and a length but no sound file, since only the length decides how long a voice is busy.
class AudioSourceTest : public ::testing::Test {
 protected:
  testing_support::TestEngine t;
  AudioClip clip{"blip", {}, 0.5, AudioLoadType::Decompressed};
  AudioClip bed{"bed", {}, 10, AudioLoadType::Streamed};

  // Each call makes a new object with its own source, owned by the scene, so tests can hold
  // several sources side by side.
  AudioSource* Source(const AudioClip& c) {
    auto* s = t->scene.CreateObject("player")->AddComponent<AudioSource>();
    s->clip = c;
    return s;
  }
  // The cast is unchecked, so call this only while the engine's audio really is a
  // SilentAudioDevice, not after a test has put in another kind.
  SilentAudioDevice& Device() { return static_cast<SilentAudioDevice&>(*t->audio); }
};

TEST_F(AudioSourceTest, PlaysForTheClipsRealLengthAlsoWhenTheGameIsPaused) {
  AudioSource* s = Source(clip);
  // Stops game time completely. The clip must still end, so its playing time cannot be measured in
  // scaled time.
  t->time.timeScale = 0;
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // 0.45 s is just short of the 0.5 s clip, and the next 0.1 s takes it past the end.
  t.Run(0.45);
  EXPECT_TRUE(s->isPlaying());
  t.Run(0.1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsLoopKeepsGoingAndStopOrHidingEnds) {
  AudioSource* s = Source(clip);
  s->Play();
  t.Run(0.4);
  s->Play();
  // 0.8 s after the first Play but only 0.4 s after the second, so the clip is still busy only if
  // Play started it over.
  t.Run(0.4);
  EXPECT_TRUE(s->isPlaying()) << "a second Play starts the clip from its beginning";

  s->loop = true;
  s->Play();
  // Ten clip lengths, far past the point where a single run would have ended.
  t.Run(5);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "a hidden source cannot play";
  // Active again, so that the missing clip is the only reason left for the next Play to do
  // nothing.
  s->gameObject().SetActive(true);

  s->clip.reset();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MuteIsVolumeZeroOnThePlayingVoice) {
  AudioSource* s = Source(clip);
  s->loop = true;
  s->SetVolume(0.5f);
  s->Play();
  auto voiceVolume = [&] {
    // The only voice is the source's: the device reports it by id 1.
    return Device().Volume(1);
  };
  EXPECT_FLOAT_EQ(voiceVolume(), 0.5f);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(voiceVolume(), 0.0f);
  EXPECT_TRUE(s->isPlaying()) << "a muted source keeps playing";
  // The volume of 0.5 set earlier must survive the mute, as nothing sets it again.
  s->SetMute(false);
  EXPECT_FLOAT_EQ(voiceVolume(), 0.5f);

  s->SetMute(true);
  s->Play();
  // The second Play gets a new voice, and voice ids count up from 1. The mute was set before that
  // voice existed, so it has to be applied when the voice starts.
  EXPECT_FLOAT_EQ(Device().Volume(2), 0.0f) << "a muted source starts silent";
}

TEST_F(AudioSourceTest, OneStreamAtATimeAndAReplacedDeviceForgetsItsVoices) {
  AudioSource* first = Source(bed);
  AudioSource* second = Source(bed);
  AudioSource* effect = Source(clip);
  // Both beds are streamed and 10 s long, so the first can only have stopped because the second
  // one started.
  first->Play();
  effect->Play();
  second->Play();
  EXPECT_FALSE(first->isPlaying()) << "starting a stream ends the previous one";
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(effect->isPlaying()) << "effects are not streams";

  t->audio = std::make_unique<SilentAudioDevice>(t->time);
  // The source still remembers a voice of the replaced device here. Changing its mute must cope
  // with that and must not make the source count as playing.
  second->SetMute(true);
  EXPECT_FALSE(second->isPlaying()) << "a voice of the old device is not one of the new device's";
  second->Play();
  EXPECT_TRUE(second->isPlaying());
}

// The window opens its sound device while the first frame is drawn: what loops on the
// stand-in by then (the music) moves to the device, at its volume; nothing else does.
TEST_F(AudioSourceTest, LateDeviceTakesOverTheLoopsStillPlaying) {
  auto late = std::make_unique<LateAudioDevice>(t->time);
  // The engine takes ownership in the next statement; this pointer remains for calling Attach,
  // which the general audio interface is not used for here.
  LateAudioDevice* stand = late.get();
  t->audio = std::move(late);
  AudioSource* music = Source(bed);
  music->loop = true;
  music->Play();
  // Set after Play, so the volume that has to move along is the voice's current one, not the one
  // it started with.
  music->SetVolume(0.25f);
  AudioSource* stopped = Source(clip);
  stopped->loop = true;
  stopped->Play();
  stopped->Stop();
  AudioSource* blip = Source(clip);
  blip->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(blip->isPlaying());

  auto device = std::make_unique<SilentAudioDevice>(t->time);
  // Kept to look inside the device after Attach has taken it over.
  SilentAudioDevice* real = device.get();
  stand->Attach(std::move(device));
  EXPECT_TRUE(stand->Attached());
  EXPECT_TRUE(music->isPlaying()) << "the music keeps its voice across the change";
  EXPECT_FLOAT_EQ(real->Volume(1), 0.25f) << "the music is the device's first voice, at its volume";
  // A negative volume is the device's answer for a voice it does not have.
  EXPECT_LT(real->Volume(2), 0) << "neither the stopped loop nor the one-shot moved";
  // No time has run, so the blip was not finished: it is dropped because it does not loop.
  EXPECT_FALSE(blip->isPlaying());

  music->SetMute(true);
  EXPECT_FLOAT_EQ(real->Volume(1), 0.0f);
  blip->Play();
  EXPECT_TRUE(blip->isPlaying());
  EXPECT_GE(real->Volume(2), 0) << "new voices play on the device";
  music->Stop();
  EXPECT_LT(real->Volume(1), 0);
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
