/*
 * Stands in for a social network using a profile file, a picture copy and the shared AccountKey.
 * Logging in creates the account once and marks the profile as signed in; profile and request
 * calls then check loggedIn and post their replies through the notifier.
 */
#include "services/accounts/local_social_network.h"

#include "engine/core/log.h"
#include "services/accounts/server_connection.h"

namespace services {

using Json = nlohmann::json;

LocalSocialNetwork::LocalSocialNetwork(const engine::DataFolder& f, engine::MainThreadQueue& queue, AccountKey& k)
    : folder(f), key(k), notifier(queue) {
  // The session survives a restart only when the key has a user id and the profile was left signed
  // in.
  loggedIn = !key.UserId().empty() && JsonBool(Profile(), "signedIn", false);
}

Json LocalSocialNetwork::Profile() const {
  if (!folder.Exists(kProfileFile)) return Json::object();
  auto text = folder.ReadText(kProfileFile);
  Json j = text ? Json::parse(text.value(), nullptr, false) : Json();
  return j.is_object() ? j : Json::object();
}

void LocalSocialNetwork::Init(std::function<void()> onInitComplete) {
  // Set before posting, so the callback already sees IsInitialized as true.
  initialized = true;
  notifier.Post(std::move(onInitComplete));
}

void LocalSocialNetwork::GetAppLink(std::function<void(const std::string& url)> done) {
  notifier.Post([done = std::move(done)] { done(""); });
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&, const SocialSignUp& signUp,
                                                  std::function<void(const SocialLoginReply&)> done) {
  Json profile = Profile();
  // Only the first login uses signUp; with a user id present the stored profile is kept.
  if (key.UserId().empty()) {
    key.SetUserId(RandomHexText(8));
    profile = Json{{"name", signUp.name}, {"avatar", "cat:" + std::to_string(signUp.catAvatar)}};
    if (!signUp.pictureFile.empty()) {
      // The avatar starts as, for example, "cat:3" and becomes "picture" only once the file has
      // been read and copied, so a failure keeps the cat.
      if (auto bytes = engine::ReadFile(signUp.pictureFile); bytes && folder.WriteText(kPictureFile, bytes.value()))
        profile["avatar"] = "picture";
      else
        engine::Debug::LogWarning("picture file unreadable: " + signUp.pictureFile);
    }
  }
  profile["signedIn"] = true;
  if (auto w = folder.WriteText(kProfileFile, profile.dump() + "\n"); !w)
    engine::Debug::LogError(std::string(kProfileFile) + ": " + w.error());
  loggedIn = true;
  notifier.Post([done = std::move(done)] { done(SocialLoginReply{}); });
}

void LocalSocialNetwork::LogOut() {
  // Only the signed-in mark is cleared. The key and the profile remain, so the next login returns
  // to the same account.
  loggedIn = false;
  Json profile = Profile();
  profile["signedIn"] = false;
  (void)folder.WriteText(kProfileFile, profile.dump() + "\n");
}

void LocalSocialNetwork::GraphGet(const std::string& path, std::function<void(const GraphReply&)> done) {
  GraphReply reply;
  if (!loggedIn) {
    reply.error = "not logged in";
  } else if (path.find("picture") != std::string::npos) {
    // With a cat avatar, or when the copy cannot be read, the reply carries neither image nor
    // error.
    if (JsonText(Profile(), "avatar", "") == "picture")
      if (auto bytes = folder.ReadText(kPictureFile)) reply.picturePng = std::move(bytes.value());
  } else {
    const Json p = Profile();
    reply.rawText = Json{{"name", JsonText(p, "name", "")}, {"id", key.UserId()}, {"avatar", JsonText(p, "avatar", "cat:1")}}.dump();
  }
  notifier.Post([done = std::move(done), reply] { done(reply); });
}

// Message and action are ignored: a logged-in player gets a fixed result and nothing is stored.
void LocalSocialNetwork::AppRequest(const std::string&, AppRequestAction, std::function<void(const AppRequestReply&)> done) {
  AppRequestReply reply;
  if (!loggedIn) reply.error = "not logged in";
  else reply.rawResult = "{\"request\":\"local\"}";
  notifier.Post([done = std::move(done), reply] { done(reply); });
}

}  // namespace services
