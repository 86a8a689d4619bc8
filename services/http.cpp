/*
 * Runs one blocking HTTP request per call with libcurl. GET and POST both end in Perform, which
 * sets up a fresh handle, lets curl call Collect for arriving data and Progress for cancellation,
 * and frees everything before returning. Any status the server sends, 404 included, counts as an
 * answer, so callers must check it themselves.
 */
#include "services/http.h"

#include <curl/curl.h>

#include <mutex>

namespace services {
namespace {

void GlobalInit() {
  static std::once_flag once;
  // Threads making their first request together wait here until one of them has finished curl's
  // global set-up, which must come before any handle is used.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  // The size option set in Perform can stop only an answer whose length is known in advance; this
  // check also covers one that announces none.
  if (body->size() + n > kHttpMaxBody) return 0;  // makes curl fail the transfer
  body->append(data, n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  // A non-zero result makes curl abort the transfer. The pointer is null when the request has no
  // cancel flag.
  return cancel && cancel->load() ? 1 : 0;
}

engine::Result<HttpResponse> Perform(const HttpRequest& request, const std::string* postBody,
                                     const std::string& contentType, const std::vector<std::string>& extra) {
  if (!IsHttpUrl(request.url)) return engine::Error{"not an http(s) address"};
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) return engine::Error{"cannot start a request"};
  HttpResponse response;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  const long timeoutMs = static_cast<long>(request.timeoutSeconds * 1000);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its time-outs, which would not suit requests made on worker
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Time-outs that round down to 0 ms become 1, because curl reads 0 as no limit: 0.0004 seconds
  // gives 1 ms, 3.5 gives 3500.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs > 0 ? timeoutMs : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpMaxBody));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // Curl calls the progress function only while this is off, so cancelling depends on it.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
  for (const std::string& h : extra) headers = curl_slist_append(headers, h.c_str());
  if (postBody) headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (postBody) {
    // Curl does not copy the body, so it must stay alive until the transfer ends. The explicit
    // size lets it contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // The buffer holds the more detailed message but may be empty, and then curl's general text for
  // the code is used. A partly received body is dropped.
  if (code != CURLE_OK) return engine::Error{errorText[0] ? errorText : curl_easy_strerror(code)};
  return response;
}

}  // namespace

engine::Result<HttpResponse> HttpGet(const HttpRequest& request, const std::vector<std::string>& headers) {
  return Perform(request, nullptr, "", headers);
}

engine::Result<HttpResponse> HttpPost(const HttpRequest& request, const std::string& body,
                                      const std::string& contentType, const std::vector<std::string>& headers) {
  return Perform(request, &body, contentType, headers);
}

bool IsHttpUrl(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

}  // namespace services
