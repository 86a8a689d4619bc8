// The browser build's HTTP: a page may not block on the network, and the services'
// requests are blocking calls made from their workers, so the browser build answers
// every request with an error at once; the services then keep their cached values.
#ifdef __EMSCRIPTEN__
#include "services/http.h"

namespace services {

namespace {
engine::Result<HttpResponse> Unavailable(const HttpRequest& request) {
  if (!IsHttpUrl(request.url)) return engine::Error{"not an http(s) address"};
  return engine::Error{"network requests are not made by the browser build"};
}
}  // namespace

engine::Result<HttpResponse> HttpGet(const HttpRequest& request) { return Unavailable(request); }

engine::Result<HttpResponse> HttpPost(const HttpRequest& request, const std::string&, const std::string&) {
  return Unavailable(request);
}

bool IsHttpUrl(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

}  // namespace services
#endif
