/*
 * Talks to the account service: creates an account or logs in with the device's key, reads the
 * profile and picture, and sends game requests. Network work runs in tasks on the connection's
 * worker, each ending in one Notify to the main thread. The ticket lives only in memory and is
 * fetched when a call needs it, while the logged-in flag is backed by a session file, so a
 * restarted game can be logged in before it has a ticket. The mutex guards both and is never held
 * during a request.
 */
#include "services/accounts/network_social_network.h"

#include "engine/core/log.h"

namespace services {

using Json = nlohmann::json;

namespace {
// Turns each three bytes (24 bits) into four characters of 6 bits: "Man" becomes "TWFu". The casts
// to unsigned char matter, since a negative char would spread its sign into the upper bits and
// give an index outside the alphabet.
std::string Base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], alphabet[v & 63]};
  }
  // One or two bytes left over are padded to four characters: "M" gives "TQ==" and "Ma" gives
  // "TWE=".
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {alphabet[v >> 18], alphabet[(v >> 12) & 63], alphabet[(v >> 6) & 63], '='};
  }
  return out;
}

// A 403 with the error text "banned" reads "403 banned"; without a text it is just "403".
std::string ErrorOf(const ServerAnswer& a) {
  if (!a.reached) return "no connection: " + a.failure;
  if (a.body.is_object() && a.body.contains("error") && a.body["error"].is_string())
    return std::to_string(a.status) + " " + a.body["error"].get<std::string>();
  return std::to_string(a.status);
}
}  // namespace

NetworkSocialNetwork::NetworkSocialNetwork(const engine::DataFolder& f, engine::MainThreadQueue& queue, AccountKey& k,
                                           std::string serverUrl, double timeoutSeconds)
    : folder(f), key(k), connection(queue, std::move(serverUrl), timeoutSeconds) {
  // A kept session means the player logged in before and did not log out.
  loggedIn = folder.Exists(kSessionFile) && !key.UserId().empty();
}

NetworkSocialNetwork::~NetworkSocialNetwork() { connection.Shutdown(); }

// The flag is set at once; only the callback waits for a later frame. No request is made.
void NetworkSocialNetwork::Init(std::function<void()> onInitComplete) {
  initialized = true;
  connection.Post([this, done = std::move(onInitComplete)] { connection.Notify(done); });
}

// There is no link to report here, but the empty answer still takes the worker's path, so it
// arrives in a later frame and counts as pending like the others.
void NetworkSocialNetwork::GetAppLink(std::function<void(const std::string& url)> done) {
  connection.Post([this, done = std::move(done)] { connection.Notify([done] { done(""); }); });
}

bool NetworkSocialNetwork::IsLoggedIn() const {
  std::lock_guard lock(mutex);
  return loggedIn;
}

// The key keeps its user id after a logout, so the flag decides whether it is shown.
std::string NetworkSocialNetwork::AccessTokenUserId() const { return IsLoggedIn() ? key.UserId() : ""; }

// Returns the cached ticket if there is one. On failure it returns "" and sets `error`.
std::string NetworkSocialNetwork::TicketOnWorker(std::string& error) {
  {
    std::lock_guard lock(mutex);
    if (!ticket.empty()) return ticket;
  }
  Json body{{"userId", key.UserId()}, {"secret", key.Secret()}};
  ServerAnswer a = connection.Call("/social/login", &body, "");
  if (a.status != 200 || !a.body.is_object() || !a.body.value("ticket", Json()).is_string()) {
    error = ErrorOf(a);
    return "";
  }
  std::lock_guard lock(mutex);
  ticket = a.body["ticket"].get<std::string>();
  return ticket;
}

ServerAnswer NetworkSocialNetwork::AuthorisedCall(const std::string& path, const Json* body, std::string& error) {
  std::string t = TicketOnWorker(error);
  // The empty answer has status 0 and no failure text; the reason is in `error`. Callers therefore
  // look at `error` first and use ErrorOf only when it is empty.
  if (t.empty()) return {};
  ServerAnswer a = connection.Call(path, body, t);
  if (a.reached && a.status == 401) {  // expired: once more with a fresh ticket
    {
      std::lock_guard lock(mutex);
      // Without this, TicketOnWorker would hand back the same expired ticket.
      ticket.clear();
    }
    t = TicketOnWorker(error);
    if (t.empty()) return {};
    a = connection.Call(path, body, t);
  }
  return a;
}

void NetworkSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&, const SocialSignUp& signUp,
                                                    std::function<void(const SocialLoginReply&)> done) {
  std::string picture;
  // The picture matters only for a new account, so a device with a kept user id skips the read. An
  // unreadable file costs a warning, and the sign-up goes on with the cat.
  if (!key.UserId().empty() || signUp.pictureFile.empty()) {
  } else if (auto bytes = engine::ReadFile(signUp.pictureFile)) {
    picture = std::move(bytes.value());
  } else {
    engine::Debug::LogWarning("picture file unreadable: " + bytes.error());
  }
  connection.Post([this, signUp, picture, done = std::move(done)] {
    SocialLoginReply reply;
    if (key.UserId().empty()) {
      Json body{{"name", signUp.name}, {"avatar", "cat:" + std::to_string(signUp.catAvatar)}, {"secret", key.Secret()}};
      ServerAnswer a = connection.Call("/social/login", &body, "");
      if (a.status == 200 && a.body.is_object() && a.body.value("userId", Json()).is_string() &&
          a.body.value("ticket", Json()).is_string()) {
        key.SetUserId(a.body["userId"].get<std::string>());
        // The lock ends with this block. It has to, because AuthorisedCall below takes the same
        // mutex, which is not recursive.
        std::lock_guard lock(mutex);
        ticket = a.body["ticket"].get<std::string>();
      } else {
        reply.error = ErrorOf(a);
      }
      // The account already exists at this point, so a failed picture upload is logged and does
      // not fail the login.
      if (reply.error.empty() && !picture.empty()) {
        Json profile{{"picture", Base64(picture)}};
        std::string error;
        ServerAnswer p = AuthorisedCall("/social/me", &profile, error);
        if (p.status != 200) engine::Debug::LogWarning("picture not stored: " + (error.empty() ? ErrorOf(p) : error));
      }
    } else {
      {
        std::lock_guard lock(mutex);
        // Dropping the cached ticket forces a real login request, so success means the service
        // accepted the key just now.
        ticket.clear();
      }
      TicketOnWorker(reply.error);
    }
    if (reply.error.empty()) {
      // If the write fails, the login still holds for this run but may not survive a restart.
      if (auto w = folder.WriteText(kSessionFile, "{\"signedIn\": true}\n"); !w)
        engine::Debug::LogError(std::string(kSessionFile) + ": " + w.error());
      std::lock_guard lock(mutex);
      loggedIn = true;
    }
    connection.Notify([done, reply] { done(reply); });
  });
}

// The account key is left alone, so the next login needs no sign-up.
void NetworkSocialNetwork::LogOut() {
  {
    std::lock_guard lock(mutex);
    loggedIn = false;
    ticket.clear();
  }
  if (folder.Exists(kSessionFile)) (void)folder.Remove(kSessionFile);
}

void NetworkSocialNetwork::GraphGet(const std::string& path, std::function<void(const GraphReply&)> done) {
  connection.Post([this, path, done = std::move(done)] {
    GraphReply reply;
    if (!IsLoggedIn()) {
      reply.error = "not logged in";
    } else {
      // Only the word "picture" in the path counts: "/me/picture?type=large" goes to the picture,
      // "me?fields=name" to the profile.
      const bool picture = path.find("picture") != std::string::npos;
      ServerAnswer a = AuthorisedCall(picture ? "/social/me/picture" : "/social/me", nullptr, reply.error);
      // A 404 for a picture means there is none, so the reply carries neither bytes nor an error.
      if (a.status == 200) {
        (picture ? reply.picturePng : reply.rawText) = a.raw;
      } else if (reply.error.empty() && !(picture && a.status == 404)) {
        reply.error = ErrorOf(a);
      }
    }
    connection.Notify([done, reply] { done(reply); });
  });
}

void NetworkSocialNetwork::AppRequest(const std::string& message, AppRequestAction action,
                                      std::function<void(const AppRequestReply&)> done) {
  // These are string literals, so the task can keep the bare pointer.
  const char* kind = action == AppRequestAction::Send ? "send" : action == AppRequestAction::Turn ? "turn" : "askfor";
  connection.Post([this, message, kind, done = std::move(done)] {
    AppRequestReply reply;
    Json body{{"message", message}, {"action", kind}};
    ServerAnswer a = AuthorisedCall("/social/requests", &body, reply.error);
    if (a.status == 200)
      reply.rawResult = a.raw;
    else if (reply.error.empty())
      reply.error = ErrorOf(a);
    connection.Notify([done, reply] { done(reply); });
  });
}

}  // namespace services
