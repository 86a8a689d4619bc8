/*
 * Runs the player's cloud calls: login, reading and uploading user data, and profile changes.
 * Calls that take a callback post a task to the connection's worker, which makes the blocking
 * request and ends with one Notify that carries the reply to the main thread. The tasks share the
 * session, and its mutex is released before a request goes out. An upload names the version it is
 * based on, so that the cloud can answer 409 when it holds something newer. A login has to come
 * first, because it sets the player id and the ticket the other calls need.
 */
#include "services/accounts/network_cloud_backend.h"

#include "engine/core/log.h"

namespace services {

using Json = nlohmann::json;

// A reply with status 409 and message "stale" reads "the cloud holds a newer copy (409): stale".
// Status 0 means no answer came, so the brackets are left out.
std::string GenerateErrorReport(const CloudReply& r) {
  const char* kind = "";
  switch (r.error) {
    case CloudErrorKind::None: return "no error";
    case CloudErrorKind::Network: kind = "no connection to the cloud"; break;
    case CloudErrorKind::Unauthorized: kind = "not authorised"; break;
    case CloudErrorKind::Conflict: kind = "the cloud holds a newer copy"; break;
    case CloudErrorKind::Refused: kind = "request refused"; break;
    case CloudErrorKind::Server: kind = "cloud server error"; break;
  }
  std::string report = kind;
  if (r.status) report += " (" + std::to_string(r.status) + ")";
  if (!r.message.empty()) report += ": " + r.message;
  return report;
}

// On success only the status is written; error and message keep what they held. Callers must
// therefore pass a fresh reply.
bool ReadStatus(const ServerAnswer& a, CloudReply& reply) {
  reply.status = a.status;
  if (!a.reached) {
    reply.error = CloudErrorKind::Network;
    reply.message = a.failure;
    return false;
  }
  // A 200 without a JSON object is not a success: it falls through and ends as Refused with
  // "unexpected answer".
  if (a.status == 200 && a.body.is_object()) return true;
  reply.message = a.body.is_object() && a.body.contains("error") && a.body["error"].is_string()
                      ? a.body["error"].get<std::string>()
                      : "unexpected answer";
  reply.error = a.status == 401   ? CloudErrorKind::Unauthorized
                : a.status == 409 ? CloudErrorKind::Conflict
                : a.status >= 500 ? CloudErrorKind::Server
                                  : CloudErrorKind::Refused;
  return false;
}

// Gives 0 when the file is missing, unreadable, malformed or written for another player, so one
// player never starts from another's version.
std::int64_t CloudSyncFile::Load(const std::string& playFabId) const {
  if (!folder.Exists(kFileName)) return 0;
  auto text = folder.ReadText(kFileName);
  Json j = text ? Json::parse(text.value(), nullptr, false) : Json();
  // The object test has to come first, because value() throws on any other JSON type.
  if (!j.is_object() || !j.value("playFabId", Json()).is_string() || j["playFabId"] != playFabId) return 0;
  return JsonInt(j, "version", 0);
}

// The file holds one player at a time; storing for another replaces the entry. A failed write is
// only logged, and the version in memory still counts for this run.
void CloudSyncFile::Store(const std::string& playFabId, std::int64_t version) const {
  nlohmann::ordered_json j;
  j["playFabId"] = playFabId;
  j["version"] = version;
  if (auto w = folder.WriteText(kFileName, j.dump() + "\n"); !w)
    engine::Debug::LogError(std::string(kFileName) + ": " + w.error());
}

NetworkCloudBackend::NetworkCloudBackend(const engine::DataFolder& folder, engine::MainThreadQueue& queue,
                                         AccountKey& k, std::string serverUrl, double timeoutSeconds)
    : key(k), sync(folder), connection(queue, std::move(serverUrl), timeoutSeconds) {}

// Joins the worker while the session, mutex and sync file its tasks use still exist.
NetworkCloudBackend::~NetworkCloudBackend() { connection.Shutdown(); }

std::string NetworkCloudBackend::TitleId() const {
  std::lock_guard lock(mutex);
  return session.titleId;
}

void NetworkCloudBackend::SetTitleId(const std::string& titleId) {
  std::lock_guard lock(mutex);
  session.titleId = titleId;
}

bool NetworkCloudBackend::IsClientLoggedIn() const {
  std::lock_guard lock(mutex);
  return !session.ticket.empty();
}

void NetworkCloudBackend::SetBaseVersion(std::int64_t version) {
  std::lock_guard lock(mutex);
  session.baseVersion = version;
  // Without a player id there is nobody to file the version under, so it stays in memory until a
  // login brings an id and loads that player's stored version.
  if (!session.playFabId.empty()) sync.Store(session.playFabId, version);
}

std::int64_t NetworkCloudBackend::BaseVersion() const {
  std::lock_guard lock(mutex);
  return session.baseVersion;
}

bool NetworkCloudBackend::LoginOnWorker(bool createAccount, CloudLoginReply& reply) {
  Json body;
  {
    // Copies the fields and lets go of the lock, so that getters on the main thread don't wait for
    // the request.
    std::lock_guard lock(mutex);
    body = Json{{"titleId", session.titleId}, {"customId", session.customId}, {"createAccount", createAccount}};
  }
  body["secret"] = key.Secret();
  ServerAnswer a = connection.Call("/cloud/login", &body, "");
  if (!ReadStatus(a, reply)) return false;
  // Both fields are checked before the session is touched, so a half-filled answer leaves the old
  // session whole.
  if (!a.body.value("playerId", Json()).is_string() || !a.body.value("ticket", Json()).is_string()) {
    reply.error = CloudErrorKind::Server;
    reply.message = "unexpected answer";
    return false;
  }
  reply.playFabId = a.body["playerId"].get<std::string>();
  reply.newlyCreated = JsonBool(a.body, "newlyCreated", false);
  std::lock_guard lock(mutex);
  // Must run before the id is overwritten below. A renewed login of the same player keeps the
  // version in memory, which may be newer than the file if a write failed.
  if (session.playFabId != reply.playFabId) session.baseVersion = sync.Load(reply.playFabId);
  session.playFabId = reply.playFabId;
  session.ticket = a.body["ticket"].get<std::string>();
  return true;
}

ServerAnswer NetworkCloudBackend::Authorised(const std::string& path, const Json* body, CloudReply& reply) {
  std::string ticket;
  {
    std::lock_guard lock(mutex);
    ticket = session.ticket;
  }
  ServerAnswer a = connection.Call(path, body, ticket);
  // The renewed login passes false, so it does not ask for a new account. Its own error is
  // dropped: the caller sees the outcome of the repeated call.
  if (a.reached && a.status == 401) {
    CloudLoginReply again;
    if (LoginOnWorker(false, again)) {
      std::lock_guard lock(mutex);
      ticket = session.ticket;
    }
    a = connection.Call(path, body, ticket);
  }
  ReadStatus(a, reply);
  return a;
}

void NetworkCloudBackend::LoginWithCustomID(const std::string& customId, bool createAccount,
                                            std::function<void(const CloudLoginReply&)> done) {
  {
    std::lock_guard lock(mutex);
    // The ticket belongs to the old custom id, so IsClientLoggedIn turns false at once and stays
    // so until the new login succeeds. The same id keeps its ticket meanwhile.
    if (session.customId != customId) session.ticket.clear();
    session.customId = customId;
  }
  connection.Post([this, createAccount, done = std::move(done)] {
    CloudLoginReply reply;
    LoginOnWorker(createAccount, reply);
    connection.Notify([done, reply] { done(reply); });
  });
}

void NetworkCloudBackend::GetUserData(const std::string& playFabId, std::function<void(const UserDataReply&)> done) {
  connection.Post([this, playFabId, done = std::move(done)] {
    UserDataReply reply;
    bool own;
    {
      // Checked inside the task, so it sees the player as of when the task runs, not when the call
      // was posted.
      std::lock_guard lock(mutex);
      own = !session.playFabId.empty() && session.playFabId == playFabId;
    }
    if (!own) {
      reply.error = CloudErrorKind::Unauthorized;
      reply.message = "not the logged-in player";
    } else {
      ServerAnswer a = Authorised("/cloud/userdata", nullptr, reply);
      if (reply.ok()) {
        const Json& data = a.body.value("data", Json());
        reply.version = JsonInt(a.body, "version", 0);
        // Missing or empty data leaves reply.data unset while the version is still filled in.
        // Values that are not strings are skipped.
        if (data.is_object() && !data.empty()) {
          UserDataMap map;
          for (auto it = data.begin(); it != data.end(); ++it)
            if (it.value().is_string()) map[it.key()] = it.value().get<std::string>();
          reply.data = std::move(map);
        }
      }
    }
    connection.Notify([done, reply] { done(reply); });
  });
}

void NetworkCloudBackend::UpdateUserData(const UserDataMap& data, std::function<void(const CloudReply&)> done) {
  connection.Post([this, data, done = std::move(done)] {
    CloudReply reply;
    std::int64_t base;
    {
      std::lock_guard lock(mutex);
      // Read when the task runs, so an upload that finished in the meantime has already moved the
      // base on.
      base = session.baseVersion;
    }
    Json body{{"data", data}, {"baseVersion", base}};
    ServerAnswer a = Authorised("/cloud/userdata", &body, reply);
    std::optional<UserDataMap> unconfirmed;
    {
      std::lock_guard lock(mutex);
      unconfirmed = lastUnconfirmed;
    }
    // For example, an upload based on 4 is stored as 5 but its answer is lost. The next one, still
    // based on 4, gets a conflict; the read shows the lost data at version 5, so the upload is
    // repeated with base 5.
    if (reply.error == CloudErrorKind::Conflict && unconfirmed) {
      // An earlier upload may have been stored with its answer lost. When the
      // cloud copy is exactly that upload, it is ours: write over it.
      CloudReply read;
      ServerAnswer current = Authorised("/cloud/userdata", nullptr, read);
      if (read.ok() && current.body.value("data", Json()) == Json(*unconfirmed) &&
          JsonInt(current.body, "version", -1) >= 0) {
        base = JsonInt(current.body, "version", 0);
        body["baseVersion"] = base;
        // ReadStatus does not clear an error, so the conflict would outlive a successful repeat
        // without this reset.
        reply = CloudReply{};
        a = Authorised("/cloud/userdata", &body, reply);
      }
    }
    {
      std::lock_guard lock(mutex);
      // On success the answer's version becomes the new base, or base + 1 when it names none.
      // After a network or server error the data may or may not be stored, so it is kept for the
      // comparison above. Other errors leave an earlier unconfirmed upload in place.
      if (reply.ok()) {
        lastUnconfirmed.reset();
        session.baseVersion = JsonInt(a.body, "version", base + 1);
        sync.Store(session.playFabId, session.baseVersion);
      } else if (reply.error == CloudErrorKind::Network || reply.error == CloudErrorKind::Server) {
        lastUnconfirmed = data;
      }
    }
    connection.Notify([done, reply] { done(reply); });
  });
}

// The body moves into the task, so the pointer given to Authorised stays valid for both of its
// possible calls.
void NetworkCloudBackend::Profile(Json body, std::function<void(const CloudReply&)> done) {
  connection.Post([this, body = std::move(body), done = std::move(done)] {
    CloudReply reply;
    Authorised("/cloud/profile", &body, reply);
    connection.Notify([done, reply] { done(reply); });
  });
}

void NetworkCloudBackend::UpdateUserTitleDisplayName(const std::string& name,
                                                     std::function<void(const CloudReply&)> done) {
  Profile(Json{{"displayName", name}}, std::move(done));
}

void NetworkCloudBackend::UpdateAvatarUrl(const std::string& url, std::function<void(const CloudReply&)> done) {
  Profile(Json{{"avatarUrl", url}}, std::move(done));
}

}  // namespace services
