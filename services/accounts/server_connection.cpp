/*
 * Makes blocking HTTP calls and turns each outcome, including a failure to connect, into a
 * ServerAnswer.
 */
#include "services/accounts/server_connection.h"

#include "services/http.h"

namespace services {

// Trailing slashes are cut, as paths bring their own: "host/api//" becomes "host/api". For an
// empty url, npos + 1 wraps to 0 and the result is empty.
ServerConnection::ServerConnection(engine::MainThreadQueue& queue, std::string url, double timeout)
    : baseUrl(url.substr(0, url.find_last_not_of('/') + 1)), timeoutSeconds(timeout), notifier(queue) {}

ServerConnection::~ServerConnection() { Shutdown(); }

void ServerConnection::Shutdown() {
  // Set before Stop, so that a request in flight can end early instead of holding up the join.
  cancel = true;
  worker.Stop();
}

ServerAnswer ServerConnection::Call(const std::string& path, const nlohmann::json* body,
                                    const std::string& ticket) const {
  HttpRequest request;
  request.url = baseUrl + path;
  request.timeoutSeconds = timeoutSeconds;
  request.cancel = &cancel;
  std::vector<std::string> headers;
  if (!ticket.empty()) headers.push_back("Authorization: Bearer " + ticket);
  auto result = body ? HttpPost(request, body->dump(), "application/json", headers) : HttpGet(request, headers);
  ServerAnswer answer;
  if (!result) {
    answer.failure = result.error();
    return answer;
  }
  answer.reached = true;
  answer.status = result.value().status;
  answer.raw = std::move(result.value().body);
  // Parsing without exceptions lets a picture through: its body becomes null and `raw` keeps the
  // bytes.
  answer.body = nlohmann::json::parse(answer.raw, nullptr, false);
  if (answer.body.is_discarded()) answer.body = nullptr;
  return answer;
}

}  // namespace services
