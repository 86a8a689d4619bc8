// The social network without a server: the account's profile is the file
// "local_social.json" in the data folder (name, avatar, the picture's bytes in a
// copy "local_social_picture.png"), so logging in and the profile work offline.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "engine/io/data_folder.h"
#include "services/accounts/account_key.h"
#include "services/accounts/social_network.h"
#include "services/main_thread_notifier.h"

namespace services {

class LocalSocialNetwork final : public SocialNetwork {
 public:
  static constexpr const char* kProfileFile = "local_social.json";
  static constexpr const char* kPictureFile = "local_social_picture.png";
  LocalSocialNetwork(const engine::DataFolder& folder, engine::MainThreadQueue& queue, AccountKey& key);

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override {}
  void GetAppLink(std::function<void(const std::string& url)> done) override;
  bool IsLoggedIn() const override { return loggedIn; }
  std::string AccessTokenUserId() const override { return loggedIn ? key.UserId() : ""; }
  bool HasAccountKey() const override { return !key.UserId().empty(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, const SocialSignUp& signUp,
                                std::function<void(const SocialLoginReply&)> done) override;
  void LogOut() override;
  void GraphGet(const std::string& path, std::function<void(const GraphReply&)> done) override;
  void AppRequest(const std::string& message, AppRequestAction action,
                  std::function<void(const AppRequestReply&)> done) override;

 private:
  nlohmann::json Profile() const;
  const engine::DataFolder folder;
  AccountKey& key;
  bool initialized = false;
  bool loggedIn = false;
  MainThreadNotifier notifier;
};

}  // namespace services
