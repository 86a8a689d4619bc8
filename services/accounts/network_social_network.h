// The social network on purrlox-cloud's account service. The login session (the
// stand-in for a kept access token) is the file "social_session.json"; the key
// itself is the AccountKey.
#pragma once
#include <atomic>
#include <mutex>

#include "engine/io/data_folder.h"
#include "services/accounts/account_key.h"
#include "services/accounts/server_connection.h"
#include "services/accounts/social_network.h"

namespace services {

class NetworkSocialNetwork final : public SocialNetwork {
 public:
  static constexpr const char* kSessionFile = "social_session.json";
  NetworkSocialNetwork(const engine::DataFolder& folder, engine::MainThreadQueue& queue, AccountKey& key,
                       std::string serverUrl, double timeoutSeconds);
  ~NetworkSocialNetwork() override;
  void Shutdown() override { connection.Shutdown(); }
  int PendingCalls() const override { return connection.Pending(); }

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override {}
  void GetAppLink(std::function<void(const std::string& url)> done) override;
  bool IsLoggedIn() const override;
  std::string AccessTokenUserId() const override;
  bool HasAccountKey() const override { return !key.UserId().empty(); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, const SocialSignUp& signUp,
                                std::function<void(const SocialLoginReply&)> done) override;
  void LogOut() override;
  void GraphGet(const std::string& path, std::function<void(const GraphReply&)> done) override;
  void AppRequest(const std::string& message, AppRequestAction action,
                  std::function<void(const AppRequestReply&)> done) override;

 private:
  // Worker thread: a ticket for the kept key, logging in when there is none.
  std::string TicketOnWorker(std::string& error);
  ServerAnswer AuthorisedCall(const std::string& path, const nlohmann::json* body, std::string& error);

  const engine::DataFolder folder;
  AccountKey& key;
  std::atomic<bool> initialized{false};
  mutable std::mutex mutex;
  bool loggedIn = false;  // guarded by mutex
  std::string ticket;     // guarded by mutex
  ServerConnection connection;
};

}  // namespace services
