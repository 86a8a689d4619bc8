// The social login: runs the social-network client (initialisation, login, the
// name and picture requests, game requests). A login gives the cloud save its
// user id, and the player's name and picture for the profile. A single instance; a
// second one destroys itself.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "services/accounts/social_network.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace services {
class SocialNetwork;
}

namespace purrlox {

class SocialSignInSheet;

class FBManager : public engine::Component {
 public:
  static constexpr const char* kAvatarFile = "player_avatar.png";

  static FBManager* instance(engine::Engine& e);

  // The accounts' own objects, wired by their builder and checked when the component wakes.
  struct Parts {
    engine::Button* fbButton = nullptr;              // the login button of the profile screen
    engine::GameObject* fbTag = nullptr;             // shown next to it until the player logs in
    engine::GameObject* fbMainGameButton = nullptr;  // the login button of the main screen
    engine::Text* playerNameText = nullptr;          // the profile's name
    SocialSignInSheet* signInSheet = nullptr;        // the account service's sign-up choice
  };
  Parts parts;
  // The player's picture on the main screen, which another screen builds; without
  // it the picture is just not shown there.
  engine::Image* mainAvatar = nullptr;
  std::string graphAddress;                      // the start of the profile picture address "url"

  // Class-wide, as the profile and the cloud save read them.
  static inline bool isLogged = false;
  static inline std::string localAvatarUrl;  // "file://" + the saved picture's path
  static inline std::string localFbId;       // the id answered by the name request
  static inline int localAvatarCat = 1;      // the cat the player picked as avatar

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Login();
  void Logout();
  void FacebookGameRequest();
  void FacebookGameRequest2();
  void FacebookGameRequest3();
  void InviteFriend() {}

  void InitCallback();
  void AuthCallback(const services::SocialLoginReply& result);
  void GetPictureCallback(const services::GraphReply& result);
  void GetNameCallback(const services::GraphReply& result);
  void RequestCallback(const services::AppRequestReply& result);
  void DeepLinkCallback(const std::string& url);

 private:
  services::SocialNetwork* Client() const;
  void RequestProfile();
  void SendRequest(services::AppRequestAction action);
  void ShowAvatar();
  bool claimed = false;
  int avatarLoads = 0;
};

}  // namespace purrlox
