/*
 * Serves social accounts and cloud saves as JSON calls over HTTP. A login checks or creates an
 * account and hands out a random ticket; later calls send it as a bearer token, and Authorised
 * turns it into the account they act on. Handlers check the ticket, then the body, then its
 * fields, and only then write to the store. A helper that fails has already sent the refusal, so
 * its caller just returns. Construct, Bind and Run must follow in that order.
 */
#include "server/cloud_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "server/crypto.h"

namespace cloud {
namespace {

using Json = nlohmann::json;

// These limits count bytes, not characters: a name of four-byte UTF-8 characters can hold 16 of
// them.
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxIdBytes = 100;
constexpr size_t kMaxSecretBytes = 128;
constexpr size_t kMinSecretBytes = 32;
constexpr size_t kMaxUrlBytes = 512;
constexpr size_t kMaxMessageBytes = 200;
constexpr size_t kMaxKeys = 8;
constexpr size_t kMaxKeyBytes = 32;
constexpr size_t kMaxValueBytes = 128 * 1024;
constexpr size_t kMaxPictureBytes = 192 * 1024;
constexpr int kMaxCatLevel = 30;

struct Failure {
  int status;
  std::string message;
};

void Answer(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, const Failure& f) { Answer(res, f.status, Json{{"error", f.message}}); }

// Text fit to store: no control characters, valid length.
bool PlainText(const std::string& s, size_t minBytes, size_t maxBytes) {
  if (s.size() < minBytes || s.size() > maxBytes) return false;
  // Read as unsigned, so the bytes of UTF-8 text from 0x80 up do not turn negative and fall below
  // 0x20.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool KeyName(const std::string& s) {
  if (s.empty() || s.size() > kMaxKeyBytes) return false;
  // The cast is needed because isalnum is undefined for negative values. The name coins_2 passes,
  // while coins-2 does not.
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool CatAvatar(const std::string& s) {
  // Five or six bytes leave room for one or two digits, which also keeps the sum below small.
  // cat:7 and cat:30 pass; cat:0, cat:31 and cat:123 do not.
  if (s.rfind("cat:", 0) != 0 || s.size() > 6 || s.size() < 5) return false;
  int level = 0;
  for (size_t i = 4; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    level = level * 10 + (s[i] - '0');
  }
  return level >= 1 && level <= kMaxCatLevel;
}

bool IsPng(const std::string& bytes) {
  static const std::string signature("\x89PNG\r\n\x1a\n", 8);
  // Compares the eight signature bytes alone and wants at least one byte after them; the image
  // itself is not decoded.
  return bytes.size() > signature.size() && bytes.compare(0, signature.size(), signature) == 0;
}

// Reads the members of a request object; the first problem wins.
class Fields {
 public:
  // Only a reference is kept, so the JSON object must outlive this reader.
  explicit Fields(const Json& j) : j(j) {}
  // An absent optional member gives nullopt and records no problem; a missing required one or a
  // bad value gives nullopt and records one. Callers must therefore see ok() before they
  // dereference a required field. A JSON null counts as present and is refused as not being a
  // string.
  std::optional<std::string> Text(const char* key, bool required, size_t minBytes, size_t maxBytes) {
    if (!j.contains(key)) {
      if (required) Fail(std::string(key) + " required");
      return std::nullopt;
    }
    if (!j[key].is_string()) {
      Fail(std::string(key) + " must be a string");
      return std::nullopt;
    }
    std::string s = j[key].get<std::string>();
    if (!PlainText(s, minBytes, maxBytes)) {
      Fail(std::string(key) + " has a bad length or characters");
      return std::nullopt;
    }
    return s;
  }
  void Fail(std::string why) {
    // Later problems are dropped, so a handler can check all its fields in a row and report the
    // first.
    if (problem.empty()) problem = std::move(why);
  }
  bool ok() const { return problem.empty(); }
  const std::string& Problem() const { return problem; }

 private:
  const Json& j;
  std::string problem;
};

}  // namespace

struct CloudServer::Impl {
  // Held by reference and not owned: the store must outlive the server. Handlers call it from
  // several pool threads.
  Store& store;
  ServerOptions options;
  httplib::Server http;

  Impl(Store& s, ServerOptions o) : store(s), options(std::move(o)) {}

  std::int64_t Now() const {
    // A clock given in the options replaces the system clock and must also count in seconds, as
    // ticket expiry is computed from it.
    if (options.now) return options.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // The body as a JSON object, or a 400.
  std::optional<Json> Body(const httplib::Request& req, httplib::Response& res) {
    // Parsing without exceptions marks bad text as discarded, so it is answered with 400 here and
    // not with the 500 of Guard. Valid JSON that is not an object, such as a list, is refused too.
    Json j = Json::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      Refuse(res, {400, "expected a JSON object"});
      return std::nullopt;
    }
    return j;
  }

  // The subject of the request's ticket, or a 401.
  std::optional<std::string> Authorised(const httplib::Request& req, httplib::Response& res, TicketScope scope) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // A missing header reads as empty and fails the first test. That test must come first: it
    // ensures the header is at least as long as the prefix, so the subtraction cannot wrap around.
    // The length limit keeps very long values from being hashed.
    if (header.rfind(prefix, 0) != 0 || header.size() - prefix.size() > 128) {
      Refuse(res, {401, "ticket required"});
      return std::nullopt;
    }
    // The store is asked by hash, since IssueTicket saves only the hash. The scope is part of the
    // question, so social and cloud tickets are told apart.
    auto subject = store.TicketSubject(Sha256Hex(header.substr(prefix.size())), scope, Now());
    if (!subject) Refuse(res, {401, "ticket not valid"});
    return subject;
  }

  std::string IssueTicket(TicketScope scope, const std::string& subject) {
    const std::string ticket = RandomHex(32);
    // The plain ticket goes to the client alone. Expiry is stored as a point in time: issued at
    // 1000 with 3600 ticket seconds, it is saved as 4600.
    store.SaveTicket(Sha256Hex(ticket), scope, subject, Now() + options.ticketSeconds);
    return ticket;
  }

  // Wraps a handler: storage failures answer 500 without their details.
  httplib::Server::Handler Guard(std::function<void(const httplib::Request&, httplib::Response&)> handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
      try {
        // Handlers can let exceptions from the store pass through. Anything derived from
        // std::exception ends here, and the 500 replaces whatever answer was already set.
        handler(req, res);
      } catch (const std::exception& e) {
        std::cerr << "purrlox-cloud: " << req.method << " " << req.path << ": " << e.what() << "\n";
        Refuse(res, {500, "storage error"});
      }
    };
  }

  void Routes();
  void SocialLogin(const httplib::Request& req, httplib::Response& res);
  void SocialProfile(const httplib::Request& req, httplib::Response& res);
  void CloudLogin(const httplib::Request& req, httplib::Response& res);
  void WriteData(const httplib::Request& req, httplib::Response& res);
};

void CloudServer::Impl::SocialLogin(const httplib::Request& req, httplib::Response& res) {
  auto body = Body(req, res);
  if (!body) return;
  Fields f(*body);
  // Its presence picks the path: with a userId this is a login to an existing account, without one
  // it creates an account. That is why a name is required only when the userId is absent.
  auto userId = f.Text("userId", false, 1, kMaxIdBytes);
  auto secret = f.Text("secret", true, kMinSecretBytes, kMaxSecretBytes);
  auto name = f.Text("name", !userId, 1, kMaxNameBytes);
  auto avatar = f.Text("avatar", false, 1, 16);
  if (avatar && !CatAvatar(*avatar)) f.Fail("avatar must be cat:<level>");
  // Past this line the secret is set, and so is the name when there is no userId.
  if (!f.ok()) return Refuse(res, {400, f.Problem()});

  SocialAccount account;
  if (userId) {
    auto found = store.FindSocialAccount(*userId);
    // An unknown id and a wrong secret get the same answer, so the reply does not tell which ids
    // exist.
    if (!found || !SameText(found->secretHash, Sha256Hex(*secret))) return Refuse(res, {401, "unknown account"});
    account = *found;
  } else {
    account.secretHash = Sha256Hex(*secret);
    account.name = *name;
    account.avatar = avatar.value_or("cat:1");
    bool created = false;
    // Each time the store declines, a fresh random id is tried; after four tries the call gives up
    // with a 500.
    for (int attempt = 0; attempt < 4 && !created; ++attempt) {
      account.userId = RandomHex(8);
      created = store.CreateSocialAccount(account);
    }
    if (!created) return Refuse(res, {500, "could not create the account"});
  }
  // A new client must keep the userId from this answer, as it needs it together with its secret to
  // log in again. The name and avatar are the account's own, so those sent along with a userId are
  // checked but not applied.
  Answer(res, 200,
         Json{{"userId", account.userId},
              {"ticket", IssueTicket(TicketScope::Social, account.userId)},
              {"expiresIn", options.ticketSeconds},
              {"name", account.name},
              {"avatar", account.avatar}});
}

void CloudServer::Impl::SocialProfile(const httplib::Request& req, httplib::Response& res) {
  auto user = Authorised(req, res, TicketScope::Social);
  if (!user) return;
  auto body = Body(req, res);
  if (!body) return;
  Fields f(*body);
  auto name = f.Text("name", false, 1, kMaxNameBytes);
  auto avatar = f.Text("avatar", false, 1, 16);
  std::optional<std::string> picture;
  // Read by hand because Fields would not report the decoding and format rules a picture has.
  if (body->contains("picture")) {
    const Json& p = (*body)["picture"];
    std::string bytes;
    // The order matters: get_ref throws on anything but a string, and the size test stops overlong
    // text before it is decoded. Base64 turns 3 bytes into 4 characters, so 196608 bytes allow
    // 262144 characters, plus 4 for padding.
    if (!p.is_string() || p.get_ref<const std::string&>().size() > kMaxPictureBytes * 4 / 3 + 4 ||
        !DecodeBase64(p.get<std::string>(), bytes) || !IsPng(bytes))
      f.Fail("picture must be a base64 PNG of at most 192 KiB");
    else
      picture = p.get<std::string>();
  }
  if (avatar && !(CatAvatar(*avatar) || *avatar == "picture")) f.Fail("avatar must be cat:<level> or picture");
  // Uploading a picture without naming an avatar also selects it. If the request names cat:5 as
  // well, both are passed on and the cat stays the avatar.
  if (picture && !avatar) avatar = "picture";
  if (!f.ok()) return Refuse(res, {400, f.Problem()});
  // Members missing from the request go to the store as empty optionals; the account is then read
  // again, so the answer shows what is stored.
  store.UpdateSocialProfile(*user, name, avatar, picture);
  auto account = store.FindSocialAccount(*user);
  Answer(res, 200, Json{{"id", account->userId}, {"name", account->name}, {"avatar", account->avatar}});
}

void CloudServer::Impl::CloudLogin(const httplib::Request& req, httplib::Response& res) {
  auto body = Body(req, res);
  if (!body) return;
  Fields f(*body);
  auto titleId = f.Text("titleId", true, 1, 16);
  auto customId = f.Text("customId", true, 1, kMaxIdBytes);
  auto secret = f.Text("secret", true, kMinSecretBytes, kMaxSecretBytes);
  // A missing member counts as false, so a login creates an account only when asked to.
  const bool create = body->value("createAccount", false) == true;
  if (!f.ok()) return Refuse(res, {400, f.Problem()});
  if (*titleId != options.titleId) return Refuse(res, {403, "unknown title"});

  store.PurgeTickets(Now());
  bool newlyCreated = false;
  auto account = store.FindCloudAccount(*customId);
  // Two first logins with the same customId can both get here. The one whose create fails finds
  // the other's account, leaves the loop and reports newlyCreated as false. If no account is found
  // after a failed create, another playerId is tried.
  if (!account && create) {
    CloudAccount fresh;
    fresh.customId = *customId;
    fresh.secretHash = Sha256Hex(*secret);
    for (int attempt = 0; attempt < 4 && !newlyCreated; ++attempt) {
      fresh.playerId = RandomHex(8);
      newlyCreated = store.CreateCloudAccount(fresh);
      if (!newlyCreated && store.FindCloudAccount(*customId)) break;  // created meanwhile by another login
    }
    // Read back from the store, so the steps below work on the saved account, whichever login
    // created it.
    account = store.FindCloudAccount(*customId);
  }
  if (!account) return Refuse(res, {401, "unknown account"});
  // Checked after creation too, so a login that lost the race gets in only if it holds the same
  // secret as the winner.
  if (!SameText(account->secretHash, Sha256Hex(*secret))) return Refuse(res, {401, "unknown account"});
  Answer(res, 200,
         Json{{"playerId", account->playerId},
              {"ticket", IssueTicket(TicketScope::Cloud, account->playerId)},
              {"expiresIn", options.ticketSeconds},
              {"newlyCreated", newlyCreated}});
}

void CloudServer::Impl::WriteData(const httplib::Request& req, httplib::Response& res) {
  auto player = Authorised(req, res, TicketScope::Cloud);
  if (!player) return;
  auto body = Body(req, res);
  if (!body) return;
  // A missing member becomes a JSON null, which fails the type checks below and so needs no branch
  // of its own. The conditional yields a temporary, which the const reference keeps alive to the
  // end of the function.
  const Json& data = body->contains("data") ? (*body)["data"] : Json();
  const Json& base = body->contains("baseVersion") ? (*body)["baseVersion"] : Json();
  if (!data.is_object() || data.empty() || data.size() > kMaxKeys)
    return Refuse(res, {400, "data must be an object of 1 to 8 keys"});
  // The number type counts as well as the value: 3 passes, while 3.0 is a floating-point number in
  // JSON and is refused, as is -1.
  if (!base.is_number_integer() || base.get<std::int64_t>() < 0)
    return Refuse(res, {400, "baseVersion must be a whole number"});
  // Everything is checked and collected before the store is called, so one bad key or value means
  // that nothing is written.
  std::map<std::string, std::string> values;
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (!KeyName(it.key())) return Refuse(res, {400, "bad key name"});
    if (!it.value().is_string() || it.value().get_ref<const std::string&>().size() > kMaxValueBytes)
      return Refuse(res, {400, "values must be strings of at most 128 KiB"});
    values[it.key()] = it.value().get<std::string>();
  }
  // The base version tells the store which copy the client's changes started from. When the store
  // declines, the 409 carries a version too, so the client can tell that it must read the cloud
  // copy before it writes again.
  const WriteOutcome out = store.WriteUserData(*player, values, base.get<std::int64_t>());
  if (!out.written) return Answer(res, 409, Json{{"error", "the cloud holds a newer copy"}, {"version", out.version}});
  Answer(res, 200, Json{{"version", out.version}});
}

// The handlers capture this object, which owns the HTTP server that keeps them, so they cannot
// outlast it. Every handler goes through Guard; one registered without it would lose the logged
// 500.
void CloudServer::Impl::Routes() {
  http.Post("/social/login", Guard([this](auto& req, auto& res) { SocialLogin(req, res); }));
  http.Get("/social/me", Guard([this](auto& req, auto& res) {
             auto user = Authorised(req, res, TicketScope::Social);
             if (!user) return;
             auto a = store.FindSocialAccount(*user);
             // A valid ticket is not enough: the account it names must still be found.
             if (!a) return Refuse(res, {401, "unknown account"});
             Answer(res, 200, Json{{"id", a->userId}, {"name", a->name}, {"avatar", a->avatar}});
           }));
  http.Post("/social/me", Guard([this](auto& req, auto& res) { SocialProfile(req, res); }));
  http.Get("/social/me/picture", Guard([this](auto& req, auto& res) {
             auto user = Authorised(req, res, TicketScope::Social);
             if (!user) return;
             auto a = store.FindSocialAccount(*user);
             std::string bytes;
             // The tests run left to right, so the text is decoded, and bytes filled, only for an
             // account that uses its picture. The 404 names the avatar in use, so the client can
             // draw that cat; it is empty when there is no account.
             if (!a || a->avatar != "picture" || !DecodeBase64(a->pictureBase64, bytes))
               return Answer(res, 404, Json{{"error", "no picture"}, {"avatar", a ? a->avatar : ""}});
             // The one successful answer that is not JSON, so it does not go through Answer.
             res.status = 200;
             res.set_content(bytes, "image/png");
           }));
  http.Post("/social/requests", Guard([this](auto& req, auto& res) {
              auto user = Authorised(req, res, TicketScope::Social);
              if (!user) return;
              auto body = Body(req, res);
              if (!body) return;
              Fields f(*body);
              auto message = f.Text("message", true, 1, kMaxMessageBytes);
              auto action = f.Text("action", true, 1, 16);
              // Tested only when the field was read; a missing action has already recorded its own
              // problem.
              if (action && *action != "send" && *action != "turn" && *action != "askfor")
                f.Fail("action must be send, turn or askfor");
              if (!f.ok()) return Refuse(res, {400, f.Problem()});
              store.AddGameRequest(*user, *message, *action, Now());
              // Counted after the new request was added.
              Answer(res, 200, Json{{"requests", store.CountGameRequests(*user)}});
            }));

  http.Post("/cloud/login", Guard([this](auto& req, auto& res) { CloudLogin(req, res); }));
  http.Get("/cloud/userdata", Guard([this](auto& req, auto& res) {
             auto player = Authorised(req, res, TicketScope::Cloud);
             if (!player) return;
             // The version sent with the data is what a client gives back as baseVersion when it
             // writes.
             UserData d = store.ReadUserData(*player);
             Answer(res, 200, Json{{"data", d.values}, {"version", d.version}});
           }));
  http.Post("/cloud/userdata", Guard([this](auto& req, auto& res) { WriteData(req, res); }));
  http.Post("/cloud/profile", Guard([this](auto& req, auto& res) {
              auto player = Authorised(req, res, TicketScope::Cloud);
              if (!player) return;
              auto body = Body(req, res);
              if (!body) return;
              Fields f(*body);
              auto name = f.Text("displayName", false, 1, kMaxNameBytes);
              auto url = f.Text("avatarUrl", false, 1, kMaxUrlBytes);
              // Both fields are optional, so an empty object passes and hands the store two empty
              // optionals.
              if (!f.ok()) return Refuse(res, {400, f.Problem()});
              store.UpdateCloudProfile(*player, name, url);
              Answer(res, 200, Json::object());
            }));
}

CloudServer::CloudServer(Store& store, ServerOptions options) : impl(std::make_unique<Impl>(store, std::move(options))) {
  auto& http = impl->http;
  // The library refuses a larger body with 413 before a handler sees it, and the error handler
  // below adds the text.
  http.set_payload_max_length(impl->options.maxBodyBytes);
  // Zero or a negative setting becomes one thread, since a pool without workers would answer
  // nothing.
  const int threads = std::max(1, impl->options.threads);
  // The library takes ownership of the pool and deletes it when listening ends.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // A connection holds a pool thread for as long as it stays open, so idle ones are closed after 2
  // seconds and slow reads or writes after 5.
  http.set_keep_alive_timeout(2);
  http.set_read_timeout(5, 0);
  http.set_write_timeout(5, 0);
  if (impl->options.logRequests) {
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      // The logger runs on the pool threads; the shared lock keeps their lines from mixing.
      static std::mutex m;
      std::lock_guard lock(m);
      std::cerr << "purrlox-cloud: " << req.method << " " << req.path << " " << res.status << "\n";
    });
  }
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for every status from 400 up, including the handlers' own refusals.
    // Those already have a body and must keep it; only the library's bare errors get a text here.
    if (res.body.empty())
      Answer(res, res.status, Json{{"error", res.status == 404 ? "no such call" : res.status == 413 ? "request too large" : "refused"}});
  });
  impl->Routes();
}

// Ends listening before the HTTP server and its handlers are destroyed.
CloudServer::~CloudServer() { Stop(); }

int CloudServer::Bind(const std::string& host, int port) {
  // The library listens with a queue of 5 waiting connections, which drops
  // connections when many players arrive at once; the queue is widened once bound.
  int listening = -1;
  impl->http.set_socket_options([&listening](socket_t sock) {
    // Setting a callback replaces the library's default one, so its options are applied by hand.
    // If several addresses are tried, the last socket noted is the one that was bound.
    httplib::default_socket_options(sock);
    listening = sock;
  });
  // Port 0 lets the system choose, and the chosen port is returned so the caller can learn it. A
  // fixed port returns itself, or -1 when it cannot be bound.
  const int bound = port == 0 ? impl->http.bind_to_any_port(host.c_str())
                              : (impl->http.bind_to_port(host.c_str(), port) ? port : -1);
  // Calling listen again on a socket that already listens only changes the length of its queue.
  if (bound > 0 && listening >= 0) ::listen(listening, SOMAXCONN);
  return bound;
}

// Blocks the calling thread until Stop, so Stop has to come from another thread. Bind must have
// succeeded first.
void CloudServer::Run() { impl->http.listen_after_bind(); }

void CloudServer::Stop() { impl->http.stop(); }

}  // namespace cloud
