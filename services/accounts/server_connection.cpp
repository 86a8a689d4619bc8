#include "services/accounts/server_connection.h"

#include "services/http.h"

namespace services {

namespace {
ServerAnswer ToAnswer(engine::Result<HttpResponse> result) {
  ServerAnswer answer;
  if (!result) {
    answer.failure = result.error();
    return answer;
  }
  answer.reached = true;
  answer.status = result.value().status;
  answer.raw = std::move(result.value().body);
  answer.body = nlohmann::json::parse(answer.raw, nullptr, false);
  if (answer.body.is_discarded()) answer.body = nullptr;
  return answer;
}
}  // namespace

ServerConnection::ServerConnection(engine::MainThreadQueue& queue, std::string url, double timeout)
    : baseUrl(url.substr(0, url.find_last_not_of('/') + 1)), timeoutSeconds(timeout), notifier(queue) {}

ServerConnection::~ServerConnection() { Shutdown(); }

void ServerConnection::Shutdown() {
  cancel = true;
#ifdef __EMSCRIPTEN__
  waiting.clear();
  alive.reset();
#endif
  worker.Stop();
}

#ifndef __EMSCRIPTEN__
ServerAnswer ServerConnection::CallNow(const std::string& path, const nlohmann::json* body,
                                       const std::string& ticket) const {
  HttpRequest request;
  request.url = baseUrl + path;
  request.timeoutSeconds = timeoutSeconds;
  request.cancel = &cancel;
  std::vector<std::string> headers;
  if (!ticket.empty()) headers.push_back("Authorization: Bearer " + ticket);
  return ToAnswer(body ? HttpPost(request, body->dump(), "application/json", headers) : HttpGet(request, headers));
}

void ServerConnection::Call(const std::string& path, const nlohmann::json* body, const std::string& ticket,
                            Answered then) {
  then(CallNow(path, body, ticket));
}

void ServerConnection::Post(std::function<void()> work) {
  ++pending;
  worker.Post(std::move(work));  // one thread: operations run one after the other
}

void ServerConnection::Notify(std::function<void()> notification) {
  notifier.Post([this, n = std::move(notification)] {
    n();
    --pending;
  });
}
#else
void ServerConnection::Call(const std::string& path, const nlohmann::json* body, const std::string& ticket,
                            Answered then) {
  if (cancel) return;
  HttpRequest request;
  request.url = baseUrl + path;
  request.timeoutSeconds = timeoutSeconds;
  std::vector<std::string> headers;
  if (!ticket.empty()) headers.push_back("Authorization: Bearer " + ticket);
  auto answered = [then = std::move(then), alive = std::weak_ptr<bool>(alive)](engine::Result<HttpResponse> r) {
    if (!alive.expired()) then(ToAnswer(std::move(r)));
  };
  if (body)
    HttpPostAsync(request, body->dump(), "application/json", headers, std::move(answered));
  else
    HttpGetAsync(request, std::move(answered), headers);
}

void ServerConnection::Post(std::function<void()> work) {
  if (cancel) return;
  ++pending;
  waiting.push_back(std::move(work));
  StartNext();
}

void ServerConnection::Notify(std::function<void()> notification) {
  notifier.Post([this, n = std::move(notification)] {
    n();
    --pending;
  });
  running = false;
  StartNext();
}

void ServerConnection::StartNext() {
  if (running || waiting.empty() || cancel) return;
  running = true;
  worker.Post(std::move(waiting.front()));
  waiting.pop_front();
}
#endif

}  // namespace services
