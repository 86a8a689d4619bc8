// Plain HTTP(S) requests for the services' worker threads. Calls block until the
// answer, the time-out or a cancel, so they never run on the main thread.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace services {

struct HttpResponse {
  long status = 0;  // the server's status code
  std::string body;
};

struct HttpRequest {
  std::string url;                  // http:// or https:// only
  double timeoutSeconds = 4;        // whole request, connection included
  const std::atomic<bool>* cancel = nullptr;  // when set and true, the request stops early
};

// Answers larger than this are refused (remote settings and collector replies are small).
inline constexpr size_t kHttpMaxBody = 1 << 20;

// GET; an error when no answer came (refused, unreachable, time-out, cancelled).
// `headers` are extra "Name: value" lines.
engine::Result<HttpResponse> HttpGet(const HttpRequest& request, const std::vector<std::string>& headers = {});
// POST with `body` of `contentType`; errors as for HttpGet.
engine::Result<HttpResponse> HttpPost(const HttpRequest& request, const std::string& body,
                                      const std::string& contentType, const std::vector<std::string>& headers = {});
// True for an http:// or https:// address.
bool IsHttpUrl(const std::string& text);

}  // namespace services
