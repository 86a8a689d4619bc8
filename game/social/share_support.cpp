/*
 * Sharing starts a screen capture and a coroutine that polls for its file, since the capture call
 * does not hand the picture back. Once the file exists or the wait runs out, the coroutine builds
 * the link, keeps a time-stamped copy of the picture and puts the link on the clipboard. Plain
 * screenshots use the same polling but share nothing. The component registers itself per engine in
 * Awake, so instance() finds it only after that.
 */
#include "game/social/share_support.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "game/config/cat_data_collection.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
// The local time of `t` in strftime's `format`.
std::string LocalTime(engine::WallTime t, const char* format) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[64];
  // strftime returns 0 when the result does not fit and leaves the buffer undefined, so that case
  // gives an empty string.
  return std::strftime(buf, sizeof buf, format, &tm) ? buf : "";
}
}  // namespace

ShareSupport* ShareSupport::instance(engine::Engine& e) { return engine::RememberedInstance<ShareSupport>(e); }

void ShareSupport::Awake() { engine::Remember<ShareSupport>(engine(), this); }

void ShareSupport::OnDestroy() {
  // Only the remembered instance clears the entry; destroying another one must not unregister it.
  if (engine::RememberedInstance<ShareSupport>(engine()) == this) engine::Remember<ShareSupport>(engine(), nullptr);
}

std::filesystem::path ShareSupport::PicturesFolder() const {
  // The explicit setting wins, then XDG_PICTURES_DIR, then HOME, with the data folder last; an
  // empty variable counts as unset.
  if (!picturesFolder.empty()) return picturesFolder;
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return std::filesystem::path(xdg) / "Purrlox";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures" / "Purrlox";
  return engine().data.Full("pictures");
}

void ShareSupport::ShareScreenshotWithText(const std::string&, const CatGameData& catData) { ShareCatLevel(catData.level); }

void ShareSupport::ShareCatLevel(int catLevel) {
  const std::filesystem::path file = engine().data.Full(ScreenshotName);
  std::error_code ec;
  // The coroutine takes the file's existence as the sign of a finished capture, so a leftover from
  // an earlier share would pass for the new picture.
  std::filesystem::remove(file, ec);
  if (!engine().CaptureScreenshot(file)) Log("screen capture unavailable");
  StartCoroutine(ShareWhenCaptured(file, catLevel));
}

engine::Routine ShareSupport::ShareWhenCaptured(std::filesystem::path file, int catLevel) {
  std::error_code ec;
  double waited = 0;
  while (!std::filesystem::exists(file, ec)) {
    if (waited >= captureTimeoutSeconds) {
      // Without a picture the link is still worth sharing.
      Log("screenshot not written; sharing the link alone");
      break;
    }
    co_await engine::WaitRealtime(0.05);
    waited += 0.05;
  }
  // Level 7 gives webPage followed by "?id=7".
  lastSharedText = webPage + "?id=" + std::to_string(catLevel);
  // Emptied first so that a share without a kept picture does not report the previous one's path.
  lastSharedPicture.clear();
  if (std::filesystem::exists(file, ec)) {
    const std::filesystem::path folder = PicturesFolder();
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path copy =
        folder / ("purrlox-cat-" + std::to_string(catLevel) + "-" + LocalTime(engine().clock.Now(), "%Y%m%d-%H%M%S") + ".png");
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
      engine::Debug::LogWarning("screenshot not kept: " + ec.message());
    else
      lastSharedPicture = copy;
  }
  engine().SetClipboardText(lastSharedText);
  Log("Share link using: " + lastSharedText);
}

void ShareSupport::Screenshot() {
  const std::string name = LocalTime(engine().clock.Now(), "%d-%m-%Y_%H:%M:%S") + "_" + ScreenshotName;
  const std::filesystem::path file = engine().data.Full(name);
  StartCoroutine(WaitForFile(file));
}

engine::Routine ShareSupport::WaitForFile(std::filesystem::path file) {
  co_await engine::EndOfFrame();
  if (!engine().CaptureScreenshot(file)) {
    Log("screen capture unavailable");
    co_return;
  }
  std::error_code ec;
  double waited = 0;
  while (!std::filesystem::exists(file, ec) && waited < captureTimeoutSeconds) {
    co_await engine::WaitRealtime(0.05);
    waited += 0.05;
  }
}

void ShareSupport::Clear_SavedScreenShots() {
  for (const std::string& name : engine().data.List("", ".png")) {
    if (auto r = engine().data.Remove(name); !r) engine::Debug::LogWarning(r.error());
  }
}

}  // namespace purrlox
