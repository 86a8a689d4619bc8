/*
 * Turns a comma-separated list of ids from the remote configuration into a list of games, fetches
 * their pictures and shows one game at a time on an overlay. Awake claims the single instance and
 * builds the list at once or on the first update; Start arranges a rebuild on each completed
 * fetch. Every rebuild bumps a shared generation number, which lets a late download notice that
 * its list is gone. An event or a direct call reaches Show, which needs the picture to have
 * arrived, and GotoGame then acts on the game Show remembered.
 */
#include "game/ads/x_cross_promote.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/scene/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/social/service_access.h"
#include "services/http.h"
#include "services/service_hub.h"

namespace purrlox {

namespace {
// A comma-separated piece as an id: an optional minus sign and digits, nothing else.
std::optional<long long> ParseId(const std::string& piece) {
  long long value = 0;
  const char* begin = piece.data();
  const char* end = piece.data() + piece.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole piece must be consumed: "12a" stops at the "a" and is refused, as is a number too
  // large for long long. "007" passes as 7, so its keys begin with "Game7".
  if (ec != std::errc() || ptr != end || piece.empty()) return std::nullopt;
  return value;
}
}  // namespace

XCrossPromote* XCrossPromote::instance(engine::Engine& e) { return engine::RememberedInstance<XCrossPromote>(e); }

void XCrossPromote::Awake() {
  // A second copy, such as one made by loading its scene again, removes itself before it
  // subscribes or claims anything.
  if (XCrossPromote* other = engine::RememberedInstance<XCrossPromote>(engine()); other && other != this) {
    engine().scene.Destroy(&gameObject());
    return;
  }
  if (!engine::CheckParts(*this, "XCrossPromote",
                          {{"canvas", parts.canvas},
                           {"titleText", parts.titleText},
                           {"descText", parts.descText},
                           {"image", parts.image},
                           {"closeButton", parts.closeButton},
                           {"playButton", parts.playButton}}))
    return;
  claimed = true;
  engine::Remember<XCrossPromote>(engine(), this);
  gameObject().DontDestroyOnLoad();
  SubscribeEvents<OpenCrossPromoteEvent>();
  if (services::ServiceHub* hub = GetServiceHub(engine())) {
    if (!remoteConfig) remoteConfig = &hub->Remote();
    if (!downloader) downloader = &hub->Pictures();
  }
  if (!remoteConfig) return;
  crossPromoteGameId = remoteConfig->GetString("CrossPromote", DefaultCrossPromoteGameId);
  crossPromoteGameDatas.clear();
  if (remoteConfig->Count() > 0) {
    BuildList();
  } else {
    // The configuration holds no values yet, so the list waits for its first update. The callback
    // checks the object's reference first because it may run after this component is gone.
    remoteConfig->OnUpdated([this, ref = gameObject().Ref()] {
      if (!ref.expired()) BuildList();
    });
  }
}

void XCrossPromote::OnDestroy() {
  // A duplicate never set its claim, so its destruction leaves the remembered instance in place.
  if (claimed && engine::RememberedInstance<XCrossPromote>(engine()) == this)
    engine::Remember<XCrossPromote>(engine(), nullptr);
}

void XCrossPromote::Start() {
  if (remoteConfig)
    remoteConfig->OnCompleted([this, ref = gameObject().Ref()](const services::RemoteConfigCompletion&) {
      if (!ref.expired()) BuildList();
    });
  parts.canvas->SetEnabled(true);
  transform().localPosition = {10000, 10000};
  if (engine().screenSize.y > engine().screenSize.x) {
    parts.closeButton->transform().localScale = {0.8f, 0.8f};
    parts.playButton->transform().localScale = {0.8f, 0.8f};
  }
  firstFrame = true;
}

void XCrossPromote::Update() {
  if (!firstFrame) return;
  // The overlay is laid out once off-screen, then hidden until Show.
  firstFrame = false;
  transform().localPosition = {0, 0};
  parts.canvas->SetEnabled(false);
}

void XCrossPromote::BuildList() {
  if (!remoteConfig) return;
  crossPromoteGameId = remoteConfig->GetString("CrossPromote", DefaultCrossPromoteGameId);
  // With an empty id list the count stays 0, which is enough to stop Show; the old entries are
  // left as they are.
  maxPromote = 0;
  if (crossPromoteGameId.empty()) return;
  crossPromoteGameDatas.clear();
  // This points into the vector just cleared, so it must not survive the rebuild.
  showingGameData = nullptr;
  *generation += 1;
  size_t start = 0;
  // "12,,7" has size 5 and start moves 0, 3, 4, 6, giving "12", an empty piece that is skipped,
  // and "7". The last piece has no comma, so its end is the string's size and start passes it.
  while (start <= crossPromoteGameId.size()) {
    const size_t comma = std::min(crossPromoteGameId.find(',', start), crossPromoteGameId.size());
    const std::string piece = crossPromoteGameId.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty()) continue;
    auto id = ParseId(piece);
    if (!id) continue;
    const std::string key = "Game" + std::to_string(*id);
    CrossPromoteGameData game;
    game.title = remoteConfig->GetString(key + "Title", "");
    game.desc = remoteConfig->GetString(key + "Desc", "");
    game.imageUrl = remoteConfig->GetString(key + "ImageUrl", "");
    game.storeUrl = remoteConfig->GetString(key + "StoreUrl", "");
    if (game.imageUrl.empty() && game.storeUrl.empty()) continue;
    crossPromoteGameDatas.push_back(std::move(game));
    ++maxPromote;
    // The entry is already in the list because Download finds it by index; a reference would break
    // when a later push_back moves the elements.
    Download(crossPromoteGameDatas.size() - 1);
  }
}

void XCrossPromote::Download(size_t index) {
  if (!downloader) return;
  const std::string url = crossPromoteGameDatas[index].imageUrl;
  if (url.empty()) return;
  std::weak_ptr<int> listAlive = generation;
  const int listGeneration = *generation;
  downloader->Download(url, [this, index, listGeneration, listAlive, ref = gameObject().Ref()](
                                const engine::Result<std::string>& bytes) {
    auto alive = listAlive.lock();
    // The object, the generation and the index are tested before any entry is touched: a picture
    // requested for an earlier list must not land on another game in the new one.
    if (ref.expired() || !alive || *alive != listGeneration || index >= crossPromoteGameDatas.size()) return;
    if (!bytes) {
      engine::Debug::LogWarning("cross-promotion picture not loaded: " + bytes.error());
      return;
    }
    // The picture is kept as a file so the renderer can load it like any other.
    const std::string file = "crosspromote/" + std::to_string(listGeneration) + "_" + std::to_string(index) + ".png";
    if (auto w = engine().data.WriteText(file, bytes.value()); !w) {
      engine::Debug::LogError(w.error());
      return;
    }
    CrossPromoteGameData& game = crossPromoteGameDatas[index];
    // Same name as the file without ".png". A filled sprite is also the sign to Show that the
    // picture can be used.
    game.sprite = "crosspromote/" + std::to_string(listGeneration) + "_" + std::to_string(index);
    const std::string& b = bytes.value();
    // A PNG stores its width at byte 16 and its height at byte 20, highest byte first: 00 00 04 38
    // is 4 * 256 + 56 = 1080. The unsigned casts keep bytes of 0x80 and above from being
    // sign-extended.
    auto be = [&](size_t i) {
      return static_cast<float>((static_cast<uint32_t>(static_cast<unsigned char>(b[i])) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b[i + 1])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b[i + 2])) << 8) |
                                static_cast<unsigned char>(b[i + 3]));
    };
    game.pixels = {be(16), be(20)};
    engine().resources.AddFile(game.sprite, engine().data.Full(file));
  });
}

void XCrossPromote::Show(int index) {
  showingGameData = nullptr;
  if (maxPromote < 1) return;
  size_t position;
  // With 3 games and a rotation counter of 4, index 0 picks position 4 % 3 = 1; index 2 names that
  // same position directly.
  if (index <= 0)
    position = static_cast<size_t>(currentPromote % maxPromote);
  else if (index <= maxPromote)
    position = static_cast<size_t>(index - 1);
  else
    return;
  const CrossPromoteGameData& game = crossPromoteGameDatas[position];
  if (game.sprite.empty()) return;  // the picture has not arrived: nothing is shown
  showingGameData = &game;
  parts.titleText->text = game.title;
  parts.descText->text = game.desc;
  parts.image->sprite = game.sprite;
  const float w = game.pixels.x, h = game.pixels.y;
  engine::RectTransform::Of(parts.image->gameObject())->sizeDelta = {w, h};
  const float c = parts.canvas->Size().x;
  // The picture is made 1080 high unless the canvas is too narrow for a 16:9 or 9:16 picture of
  // that height (1920 or 607.5), in which case it is fitted to the width. A 1280x720 picture on a
  // 1080-wide canvas gets 1080 / 1280 = 0.84 and ends up about 607 high.
  float s = 1080 / h;
  if ((h < w && c < 1920) || (!(h < w) && c < 607.5f)) s = c / w;
  parts.image->transform().localScale = {s, s};
  parts.canvas->SetEnabled(true);
  // Asking for a game by number leaves the rotation where it was.
  if (index <= 0) ++currentPromote;
}

void XCrossPromote::Hide() {
  showingGameData = nullptr;
  parts.canvas->SetEnabled(false);
}

void XCrossPromote::GotoGame() {
  if (showingGameData) {
    const std::string url = showingGameData->storeUrl;
    if (services::IsHttpUrl(url))
      engine().OpenURL(url);
    else
      engine::Debug::LogWarning("store address is not a web page; not opened");
  }
  Hide();
}

}  // namespace purrlox
