/*
 * Fetches one picture per job with libcurl on the worker thread and passes the outcome to the main
 * thread through the notifier. Fetch blocks that worker until the transfer ends, while the curl
 * callbacks enforce the size limit and watch the shared cancel flag. Shutdown sets that flag, and
 * nothing clears it, so a transfer started afterwards is aborted too.
 */
#include "services/picture_download.h"

#include <curl/curl.h>

#include <mutex>

namespace services {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  // Returning fewer bytes than were delivered makes curl abort, which also caps answers that
  // announce no length.
  if (body->size() + n > kPictureMaxBytes) return 0;
  body->append(data, n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

bool IsPngPicture(const std::string& b) {
  static const std::string signature("\x89PNG\r\n\x1a\n", 8);
  // The length check comes first because the height occupies bytes 20 to 23, the last ones read
  // below.
  if (b.size() < 24 || b.compare(0, 8, signature) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  // PNG stores numbers big-endian: bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. The unsigned casts
  // stop bytes above 127 from sign-extending.
  auto be = [&](size_t i) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[i])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[i + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[i + 2])) << 8) | static_cast<unsigned char>(b[i + 3]);
  };
  const uint32_t w = be(16), h = be(20);
  return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

PictureDownloader::PictureDownloader(engine::MainThreadQueue& queue, bool allowFiles, double timeout)
    : allowFileUrls(allowFiles), timeoutSeconds(timeout), notifier(queue) {}

PictureDownloader::~PictureDownloader() { Shutdown(); }

void PictureDownloader::Shutdown() {
  // Set before the join, so a running transfer ends at its next progress call instead of holding
  // up shutdown until its time limit.
  cancel = true;
  worker.Stop();
}

void PictureDownloader::Download(const std::string& url, std::function<void(const engine::Result<std::string>&)> done) {
  worker.Post([this, url, done = std::move(done)] {
    // Shared, so copying the queued notification does not copy the picture.
    auto result = std::make_shared<engine::Result<std::string>>(Fetch(url));
    notifier.Post([done, result] { done(*result); });
  });
}

engine::Result<std::string> PictureDownloader::Fetch(const std::string& url) const {
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const bool file = url.rfind("file://", 0) == 0;
  if (!web && !(file && allowFileUrls)) return engine::Error{"address not allowed: " + url.substr(0, 16)};
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return engine::Error{"cannot start a download"};
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {0};
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, web ? "http,https" : "file");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // A web address must not redirect to a local file.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Curl reads 0 as no time limit, so 0.0004 seconds, truncated to 0 ms, becomes 1 ms.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kPictureMaxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // Without this curl never calls Progress, and cancelling would have no effect.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return engine::Error{errorText[0] ? errorText : curl_easy_strerror(code)};
  // A file transfer has no HTTP status, so only web answers are checked for 200.
  if (web && status != 200) return engine::Error{"status " + std::to_string(status)};
  if (!IsPngPicture(body)) return engine::Error{"not a PNG picture"};
  return body;
}

}  // namespace services
