// The browser build's HTTP. A page may not block on the network, so requests go
// through the browser's fetch and answer later (HttpGetAsync); the blocking calls the
// desktop's service threads make answer at once with an error here.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>

#include "services/http.h"

namespace services {

namespace {
using Done = std::function<void(engine::Result<HttpResponse>)>;

engine::Result<HttpResponse> Blocking(const HttpRequest& request) {
  if (!IsHttpUrl(request.url)) return engine::Error{"not an http(s) address"};
  return engine::Error{"the browser build makes no blocking requests"};
}

void Finish(emscripten_fetch_t* fetch) {
  auto* done = static_cast<Done*>(fetch->userData);
  engine::Result<HttpResponse> result = engine::Error{"no answer"};
  if (fetch->numBytes > kHttpMaxBody)
    result = engine::Error{"answer larger than " + std::to_string(kHttpMaxBody) + " bytes"};
  else if (fetch->status > 0)
    result = HttpResponse{static_cast<long>(fetch->status),
                          std::string(fetch->data, static_cast<size_t>(fetch->numBytes))};
  emscripten_fetch_close(fetch);
  (*done)(std::move(result));
  delete done;
}
}  // namespace

engine::Result<HttpResponse> HttpGet(const HttpRequest& request, const std::vector<std::string>&) {
  return Blocking(request);
}

engine::Result<HttpResponse> HttpPost(const HttpRequest& request, const std::string&, const std::string&,
                                      const std::vector<std::string>&) {
  return Blocking(request);
}

void HttpGetAsync(const HttpRequest& request, Done done) {
  if (!IsHttpUrl(request.url)) {
    done(engine::Error{"not an http(s) address"});
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 0);
  attr.userData = new Done(std::move(done));
  // A server's error status arrives through onerror too, with its status set.
  attr.onsuccess = Finish;
  attr.onerror = Finish;
  emscripten_fetch(&attr, request.url.c_str());
}

bool IsHttpUrl(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

}  // namespace services
#endif
