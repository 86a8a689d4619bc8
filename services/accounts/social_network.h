// The social network as the game sees it: initialisation, the login with its user
// id, graph requests for the name and the picture, and game requests. Answers
// reach their callbacks on the main thread in a later frame.
//
// On the desktop the network is our own account service: a player creates an
// account by picking a display name and an avatar (a cat, or a picture file); the
// device keeps the account's key (see AccountKey), and a later login with the key
// needs no choice.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace services {

// What a new account is made with (the stand-in for the network's own sign-up).
struct SocialSignUp {
  std::string name;
  int catAvatar = 1;        // the cat level shown as the avatar
  std::string pictureFile;  // a PNG file to use instead; empty: the cat
};

struct SocialLoginReply {
  bool cancelled = false;
  std::string error;  // empty on success
};

// A graph request's answer: the raw JSON text, or for a picture request the PNG bytes.
struct GraphReply {
  std::string error;
  std::string rawText;
  std::string picturePng;
};

enum class AppRequestAction { Send, Turn, AskFor };

struct AppRequestReply {
  bool cancelled = false;
  std::string error;
  std::string rawResult;
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  // Stops the background work; later calls answer nothing.
  virtual void Shutdown() {}
  // Calls whose answers have not reached their callbacks yet (tools wait on it).
  virtual int PendingCalls() const { return 0; }

  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  // Reports that the app was opened (analytics of the network).
  virtual void ActivateApp() = 0;
  // The address that opened the app ("" when none).
  virtual void GetAppLink(std::function<void(const std::string& url)> done) = 0;

  virtual bool IsLoggedIn() const = 0;
  // The user id of the current login ("" when logged out).
  virtual std::string AccessTokenUserId() const = 0;
  // True when the device keeps an account key, so a login needs no sign-up choice.
  virtual bool HasAccountKey() const = 0;
  // Logs in with the kept key, or creates an account from `signUp` when there is none.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, const SocialSignUp& signUp,
                                        std::function<void(const SocialLoginReply&)> done) = 0;
  virtual void LogOut() = 0;

  // GET of a graph path: "me?fields=name" answers {"name", "id", "avatar"};
  // "/me/picture..." answers the picture, or no picture for a cat avatar.
  virtual void GraphGet(const std::string& path, std::function<void(const GraphReply&)> done) = 0;
  virtual void AppRequest(const std::string& message, AppRequestAction action,
                          std::function<void(const AppRequestReply&)> done) = 0;
};

}  // namespace services
