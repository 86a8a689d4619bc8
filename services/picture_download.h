// Downloads pictures in the background (cross-promotion art): http(s), and file://
// only when the caller allows it (local set-ups and tests), so a remote setting
// cannot make the game read local files. Only PNG pictures of sensible size are
// accepted. Answers come on the main thread in a later frame.
#pragma once
#include <atomic>
#include <functional>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "engine/core/result.h"
#include "services/main_thread_notifier.h"
#include "services/worker_thread.h"

namespace services {

inline constexpr size_t kPictureMaxBytes = 4 << 20;

class PictureDownloader {
 public:
  PictureDownloader(engine::MainThreadQueue& queue, bool allowFileUrls, double timeoutSeconds = 10);
  ~PictureDownloader();

  // Main thread: fetches `url`; `done` gets the PNG bytes or why there are none.
  void Download(const std::string& url, std::function<void(const engine::Result<std::string>&)> done);
  // Cancels downloads in flight and joins the worker. Idempotent.
  void Shutdown();

 private:
  engine::Result<std::string> Fetch(const std::string& url) const;
  const bool allowFileUrls;
  const double timeoutSeconds;
  std::atomic<bool> cancel{false};
  MainThreadNotifier notifier;
  WorkerThread worker;  // last: joined before the members its tasks use go away
};

// True for a PNG signature followed by a header of a picture at most 4096 pixels a side.
bool IsPngPicture(const std::string& bytes);

}  // namespace services
