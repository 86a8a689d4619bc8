// The browser build's HTTP. A page may not block on the network, so requests go
// through the browser's fetch and answer later (HttpGetAsync, HttpPostAsync); the
// blocking calls the desktop's service threads make answer at once with an error here.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>

#include "services/http.h"

namespace services {

namespace {
// What a request in flight owns: the callback, and the header texts and body the
// fetch points to.
struct Flight {
  HttpDone done;
  std::vector<std::string> headerTexts;  // name, value, name, value...
  std::vector<const char*> headers;      // pointers into headerTexts, null-terminated
  std::string body;
};

engine::Result<HttpResponse> Blocking(const HttpRequest& request) {
  if (!IsHttpUrl(request.url)) return engine::Error{"not an http(s) address"};
  return engine::Error{"the browser build makes no blocking requests"};
}

void Finish(emscripten_fetch_t* fetch) {
  auto* flight = static_cast<Flight*>(fetch->userData);
  engine::Result<HttpResponse> result = engine::Error{"no answer"};
  if (fetch->numBytes > kHttpMaxBody)
    result = engine::Error{"answer larger than " + std::to_string(kHttpMaxBody) + " bytes"};
  else if (fetch->status > 0)
    result = HttpResponse{static_cast<long>(fetch->status),
                          std::string(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes))};
  emscripten_fetch_close(fetch);
  HttpDone done = std::move(flight->done);
  delete flight;
  done(std::move(result));
}

void Start(const char* method, const HttpRequest& request, const std::vector<std::string>& headers,
           const std::string* body, const std::string& contentType, HttpDone done) {
  if (!IsHttpUrl(request.url)) {
    done(engine::Error{"not an http(s) address"});
    return;
  }
  auto* flight = new Flight{std::move(done), {}, {}, body ? *body : std::string()};
  for (const std::string& line : headers) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    flight->headerTexts.push_back(line.substr(0, colon));
    flight->headerTexts.push_back(value == std::string::npos ? "" : line.substr(value));
  }
  if (body) {
    flight->headerTexts.push_back("Content-Type");
    flight->headerTexts.push_back(contentType);
  }
  for (const std::string& text : flight->headerTexts) flight->headers.push_back(text.c_str());
  flight->headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, method);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000 : 0);
  attr.requestHeaders = flight->headers.data();
  if (body) {
    attr.requestData = flight->body.data();
    attr.requestDataSize = flight->body.size();
  }
  attr.userData = flight;
  // A server's error status arrives through onerror too, with its status set.
  attr.onsuccess = Finish;
  attr.onerror = Finish;
  emscripten_fetch(&attr, request.url.c_str());
}
}  // namespace

engine::Result<HttpResponse> HttpGet(const HttpRequest& request, const std::vector<std::string>&) {
  return Blocking(request);
}

engine::Result<HttpResponse> HttpPost(const HttpRequest& request, const std::string&, const std::string&,
                                      const std::vector<std::string>&) {
  return Blocking(request);
}

void HttpGetAsync(const HttpRequest& request, HttpDone done, const std::vector<std::string>& headers) {
  Start("GET", request, headers, nullptr, "", std::move(done));
}

void HttpPostAsync(const HttpRequest& request, const std::string& body, const std::string& contentType,
                   const std::vector<std::string>& headers, HttpDone done) {
  Start("POST", request, headers, &body, contentType, std::move(done));
}

bool IsHttpUrl(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

}  // namespace services
#endif
