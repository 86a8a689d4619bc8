/*
 * Plays the cloud server with one JSON object that maps each custom id to its account. Every
 * request reads the whole file, checks the login, saves any change and posts its reply through the
 * notifier, so callbacks do not run inside the call. LoginWithCustomID has to succeed first: it
 * sets the ids the other requests check and the base version that uploads are compared with.
 */
#include "services/accounts/local_cloud_backend.h"

#include "engine/core/log.h"
#include "services/accounts/account_key.h"
#include "services/accounts/server_connection.h"

namespace services {

using Json = nlohmann::json;

LocalCloudBackend::LocalCloudBackend(const engine::DataFolder& f, engine::MainThreadQueue& queue)
    : folder(f), notifier(queue) {}

Json LocalCloudBackend::Load() const {
  if (!folder.Exists(kFileName)) return Json::object();
  auto text = folder.ReadText(kFileName);
  // A missing, unreadable or malformed file counts as a cloud without accounts, so callers can
  // rely on getting an object.
  Json j = text ? Json::parse(text.value(), nullptr, false) : Json();
  return j.is_object() ? j : Json::object();
}

void LocalCloudBackend::Save(const Json& all) const {
  if (auto w = folder.WriteText(kFileName, all.dump() + "\n"); !w)
    engine::Debug::LogError(std::string(kFileName) + ": " + w.error());
}

void LocalCloudBackend::LoginWithCustomID(const std::string& id, bool createAccount,
                                          std::function<void(const CloudLoginReply&)> done) {
  CloudLoginReply reply;
  Json all = Load();
  // An existing account is kept even when createAccount is set; newlyCreated then stays false.
  if (!all.contains(id) && createAccount) {
    all[id] = Json{{"playFabId", RandomHexText(8)}, {"version", 0}, {"data", Json::object()}};
    reply.newlyCreated = true;
    Save(all);
  }
  // A refused login leaves the ids of an earlier one in place.
  if (!all.contains(id) || !all[id].is_object() || !all[id].value("playFabId", Json()).is_string()) {
    reply.error = CloudErrorKind::Unauthorized;
    reply.message = "unknown account";
  } else {
    customId = id;
    playFabId = reply.playFabId = all[id]["playFabId"].get<std::string>();
    // Restores the version stored by this account's last upload; a new account has none and starts
    // at 0.
    baseVersion = JsonInt(all[id], "baseVersion", 0);
  }
  notifier.Post([done = std::move(done), reply] { done(reply); });
}

void LocalCloudBackend::GetUserData(const std::string& id, std::function<void(const UserDataReply&)> done) {
  UserDataReply reply;
  Json all = Load();
  // Before a login playFabId is empty, so without the first test an empty id would match it.
  if (id.empty() || id != playFabId || !all.contains(customId)) {
    reply.error = CloudErrorKind::Unauthorized;
    reply.message = "not the logged-in player";
  } else {
    const Json& account = all[customId];
    reply.version = JsonInt(account, "version", 0);
    const Json data = account.is_object() && account.contains("data") ? account["data"] : Json::object();
    // An account without data leaves reply.data unset, which differs from an empty map.
    if (data.is_object() && !data.empty()) {
      UserDataMap map;
      for (auto it = data.begin(); it != data.end(); ++it)
        if (it.value().is_string()) map[it.key()] = it.value().get<std::string>();
      reply.data = std::move(map);
    }
  }
  notifier.Post([done = std::move(done), reply] { done(reply); });
}

void LocalCloudBackend::UpdateUserData(const UserDataMap& data, std::function<void(const CloudReply&)> done) {
  CloudReply reply;
  Json all = Load();
  if (playFabId.empty() || !all.contains(customId)) {
    reply.error = CloudErrorKind::Unauthorized;
    reply.message = "not logged in";
  } else {
    Json& account = all[customId];
    if (!account.contains("data") || !account["data"].is_object()) account["data"] = Json::object();
    const std::int64_t version = JsonInt(account, "version", 0);
    // With the cloud at 3, a base of 3 writes and moves both to 4, while a base of 2 is refused
    // and the file stays untouched.
    if (version != baseVersion) {
      reply.error = CloudErrorKind::Conflict;
      reply.status = 409;
      reply.message = "the cloud holds a newer copy";
    } else {
      // Keys absent from the upload keep their stored values.
      for (const auto& [k, v] : data) account["data"][k] = v;
      account["version"] = baseVersion = version + 1;
      // Saved beside the version so that the next login resumes from this base.
      account["baseVersion"] = baseVersion;
      Save(all);
    }
  }
  notifier.Post([done = std::move(done), reply] { done(reply); });
}

// Stores one text under `field` in the account, next to its data. The version does not move, so
// profile changes cause no upload conflict.
void LocalCloudBackend::Profile(const char* field, const std::string& value,
                                std::function<void(const CloudReply&)> done) {
  CloudReply reply;
  Json all = Load();
  if (playFabId.empty() || !all.contains(customId)) {
    reply.error = CloudErrorKind::Unauthorized;
    reply.message = "not logged in";
  } else {
    all[customId][field] = value;
    Save(all);
  }
  notifier.Post([done = std::move(done), reply] { done(reply); });
}

void LocalCloudBackend::UpdateUserTitleDisplayName(const std::string& name, std::function<void(const CloudReply&)> done) {
  Profile("displayName", name, std::move(done));
}

void LocalCloudBackend::UpdateAvatarUrl(const std::string& url, std::function<void(const CloudReply&)> done) {
  Profile("avatarUrl", url, std::move(done));
}

}  // namespace services
