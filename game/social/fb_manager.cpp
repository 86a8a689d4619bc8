/*
 * Connects the game to the social network: login, profile name and picture, friend requests and
 * deep links. Awake claims the single instance and initialises the client, and Start picks up a
 * session that is already logged in. Login leads through AuthCallback to RequestProfile, whose two
 * replies arrive separately and each update the avatar. Every callback handed to the client holds
 * a reference to the game object and does nothing once that has expired.
 */
#include "game/social/fb_manager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/scene/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_events.h"
#include "game/persistence/settings_keys.h"
#include "game/social/play_fab_login.h"
#include "game/social/service_access.h"
#include "game/social/social_sign_in_sheet.h"
#include "services/service_hub.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
const std::vector<std::string> kPermissions = {"email", "public_profile"};

// Reads the level from an avatar such as "cat:12", which gives 12. A missing prefix, text that is
// not a number, or a level outside 1 to 30 (for example "cat:31") falls back to cat 1.
int CatOfAvatar(const std::string& avatar) {
  if (avatar.rfind("cat:", 0) != 0) return 1;
  const int level = std::atoi(avatar.c_str() + 4);
  return level >= 1 && level <= 30 ? level : 1;
}
}  // namespace

FBManager* FBManager::instance(engine::Engine& e) { return engine::RememberedInstance<FBManager>(e); }

// Looked up anew on each use and null when the engine has no service hub, so callers test the
// result every time.
services::SocialNetwork* FBManager::Client() const {
  services::ServiceHub* hub = GetServiceHub(engine());
  return hub ? &hub->SocialLogin() : nullptr;
}

void FBManager::Awake() {
  if (FBManager* other = engine::RememberedInstance<FBManager>(engine()); other && other != this) {
    engine().scene.Destroy(&gameObject());
    return;
  }
  // Checked before the instance is claimed, so an incompletely wired manager never becomes the one
  // others find.
  if (!engine::CheckParts(*this, "FBManager",
                          {{"fbButton", parts.fbButton},
                           {"fbTag", parts.fbTag},
                           {"fbMainGameButton", parts.fbMainGameButton},
                           {"playerNameText", parts.playerNameText},
                           {"signInSheet", parts.signInSheet}}))
    return;
  claimed = true;
  engine::Remember<FBManager>(engine(), this);
  services::SocialNetwork* client = Client();
  if (!client) return;
  // The handlers capture `this`, which may be gone when a reply arrives; they test this reference
  // before touching it.
  auto ref = gameObject().Ref();
  if (client->IsInitialized()) {
    client->ActivateApp();
    client->GetAppLink([this, ref](const std::string& url) {
      if (!ref.expired()) DeepLinkCallback(url);
    });
  } else {
    client->Init([this, ref] {
      if (!ref.expired()) InitCallback();
    });
  }
}

void FBManager::OnDestroy() {
  // A duplicate never set `claimed`, so destroying it leaves the real instance remembered.
  if (claimed && engine::RememberedInstance<FBManager>(engine()) == this) engine::Remember<FBManager>(engine(), nullptr);
}

void FBManager::InitCallback() {
  services::SocialNetwork* client = Client();
  // The callback carries no result, so success is read from the client itself.
  if (!client || !client->IsInitialized()) {
    Log("Failed to Initialize the social network SDK");
    return;
  }
  client->ActivateApp();
  client->GetAppLink([this, ref = gameObject().Ref()](const std::string& url) {
    if (!ref.expired()) DeepLinkCallback(url);
  });
}

void FBManager::Start() {
  services::SocialNetwork* client = Client();
  // A session still open from earlier needs no login, so the profile is fetched and the login
  // button hidden at once.
  if (!client || !client->IsLoggedIn()) return;
  RequestProfile();
  parts.fbMainGameButton->SetActive(false);
}

void FBManager::RequestProfile() {
  services::SocialNetwork* client = Client();
  if (!client) return;
  // Neither reply may rely on the other having arrived: the picture sets the file path, the name
  // reply sets the fallback cat, and both call ShowAvatar.
  auto ref = gameObject().Ref();
  client->GraphGet("/me/picture?fields=url&width=146", [this, ref](const services::GraphReply& r) {
    if (!ref.expired()) GetPictureCallback(r);
  });
  client->GraphGet("me?fields=name", [this, ref](const services::GraphReply& r) {
    if (!ref.expired()) GetNameCallback(r);
  });
}

void FBManager::Login() {
  services::SocialNetwork* client = Client();
  if (!client) return;
  if (client->IsLoggedIn()) {
    RequestProfile();
    isLogged = true;
    Log("logged new data");
    return;
  }
  auto ref = gameObject().Ref();
  // Captures by value because the sign-in sheet may answer long after Login has returned. The
  // client is fetched again inside for the same reason.
  auto logIn = [this, ref](const services::SocialSignUp& choice) {
    if (ref.expired()) return;
    if (services::SocialNetwork* c = Client())
      c->LogInWithReadPermissions(kPermissions, choice, [this, ref](const services::SocialLoginReply& r) {
        if (!ref.expired()) AuthCallback(r);
      });
  };
  // An existing account key skips the sheet and logs in with default choices.
  if (client->HasAccountKey()) {
    logIn(services::SocialSignUp{});
    return;
  }
  // A new account: the player makes the choices a network's own sign-up would ask for.
  parts.signInSheet->Open([logIn](const services::SocialSignUp* choice) {
    // A null choice means the sheet gave no sign-up, and no login is attempted.
    if (choice) logIn(*choice);
  });
}

void FBManager::AuthCallback(const services::SocialLoginReply& result) {
  services::SocialNetwork* client = Client();
  // The client's state decides, not the reply, so an attempt that ends without a login or an error
  // text returns silently.
  if (!client || !client->IsLoggedIn()) {
    if (!result.error.empty()) engine::Debug::LogWarning("social login failed: " + result.error);
    return;
  }
  const std::string userId = client->AccessTokenUserId();
  if (PlayFabLogin* cloud = PlayFabLogin::instance(engine())) cloud->LoginWithFBID(userId, true);
  engine().settings.SetString(PrefKey::FbId, userId);
  isLogged = true;
  parts.fbButton->interactable = false;
  parts.fbTag->SetActive(false);
  RequestProfile();
  parts.fbMainGameButton->SetActive(false);
}

void FBManager::Logout() {
  // Only the session ends here; the stored id, name and picture path stay in the settings.
  isLogged = false;
  if (services::SocialNetwork* client = Client()) client->LogOut();
}

void FBManager::GetPictureCallback(const services::GraphReply& result) {
  // An empty reply keeps the picture already stored.
  if (result.picturePng.empty()) return;
  // Only a PNG is kept: the file is shown as a picture later.
  if (result.picturePng.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
    engine::Debug::LogWarning("profile picture is not a PNG");
    return;
  }
  // Written before the path is stored, so a failed write leaves the earlier setting in place.
  if (auto w = engine().data.WriteText(kAvatarFile, result.picturePng); !w) {
    engine::Debug::LogError(std::string(kAvatarFile) + ": " + w.error());
    return;
  }
  const std::string path = engine().data.Full(kAvatarFile).string();
  engine().settings.SetString(PrefKey::PlayerAvatarUrl, path);
  localAvatarUrl = "file://" + path;
  ShowAvatar();
  // Raised only after a picture has been stored and shown; the name reply does not raise it.
  Raise(MMFinishLoginFB{});
}

void FBManager::ShowAvatar() {
  // The avatar image is optional, unlike the parts checked in Awake.
  if (!mainAvatar) return;
  const std::string path = engine().settings.GetString(PrefKey::PlayerAvatarUrl);
  std::error_code ec;
  // The error_code form returns false for a missing or unreadable path instead of throwing, which
  // leads to the cat picture below.
  if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
    // A new name for each picture: pictures are cached by name.
    const std::string name = "profile/main_avatar_" + std::to_string(++avatarLoads);
    engine().resources.AddFile(name, path);
    mainAvatar->sprite = name;
  } else {
    mainAvatar->sprite = "art/cats/cat_" + std::to_string(localAvatarCat);
  }
}

void FBManager::GetNameCallback(const services::GraphReply& result) {
  if (result.rawText.empty()) return;
  Log("GetNameCallback " + result.rawText);
  // With exceptions turned off, malformed text gives a discarded value, which fails the is_object
  // test below.
  nlohmann::json j = nlohmann::json::parse(result.rawText, nullptr, false);
  if (!j.is_object()) return;
  // The type is tested before the value is read, so a missing or non-string field gives an empty
  // name instead of an exception. The id and avatar below follow the same pattern.
  const std::string name = j.value("name", nlohmann::json()).is_string() ? j["name"].get<std::string>() : "";
  localFbId = j.value("id", nlohmann::json()).is_string() ? j["id"].get<std::string>() : "";
  localAvatarCat = CatOfAvatar(j.value("avatar", nlohmann::json()).is_string() ? j["avatar"].get<std::string>() : "");
  engine().settings.SetString(PrefKey::FbName, name);
  engine().settings.SetString(PrefKey::Url, graphAddress + localFbId + "/picture?type=large");
  parts.playerNameText->text = name;
  // Repeated here because the fallback cat may have changed since the picture reply.
  ShowAvatar();
}

void FBManager::SendRequest(services::AppRequestAction action) {
  if (services::SocialNetwork* client = Client())
    client->AppRequest("Come play this great game!", action,
                       [this, ref = gameObject().Ref()](const services::AppRequestReply& r) {
                         if (!ref.expired()) RequestCallback(r);
                       });
}

void FBManager::FacebookGameRequest() { SendRequest(services::AppRequestAction::Send); }
void FBManager::FacebookGameRequest2() { SendRequest(services::AppRequestAction::Turn); }
void FBManager::FacebookGameRequest3() { SendRequest(services::AppRequestAction::AskFor); }

void FBManager::RequestCallback(const services::AppRequestReply& result) {
  // A cancelled request without an error text ends quietly; only real errors are logged.
  if (result.cancelled || !result.error.empty()) {
    if (!result.error.empty()) engine::Debug::LogWarning("game request failed: " + result.error);
    return;
  }
  nlohmann::json j = nlohmann::json::parse(result.rawResult, nullptr, false);
  Log("game request sent" + std::string(j.is_object() ? "" : " (unreadable answer)"));
}

void FBManager::DeepLinkCallback(const std::string& url) {
  if (url.empty()) return;
  const size_t query = url.find('?');
  // The search starts at the question mark, so the same word in the path is not matched. For
  // "app?request_ids=5" the query starts at 3 and the match is at 4, and that position is what
  // gets logged.
  const size_t at = query == std::string::npos ? std::string::npos : url.find("request_ids", query);
  if (at != std::string::npos) Log("ids " + std::to_string(at));
}

}  // namespace purrlox
