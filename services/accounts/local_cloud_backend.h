// The cloud backend without a server: the "cloud" is the file "local_cloud.json"
// in the data folder, with the same accounts, versions and refusals as the server,
// so the game's cloud-save flow works offline on one machine.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/main_thread_queue.h"
#include "engine/io/data_folder.h"
#include "services/accounts/cloud_backend.h"
#include "services/main_thread_notifier.h"

namespace services {

class LocalCloudBackend final : public CloudBackend {
 public:
  static constexpr const char* kFileName = "local_cloud.json";
  LocalCloudBackend(const engine::DataFolder& folder, engine::MainThreadQueue& queue);

  std::string TitleId() const override { return titleId; }
  void SetTitleId(const std::string& id) override { titleId = id; }
  bool IsClientLoggedIn() const override { return !playFabId.empty(); }
  void LoginWithCustomID(const std::string& customId, bool createAccount,
                         std::function<void(const CloudLoginReply&)> done) override;
  void GetUserData(const std::string& playFabId, std::function<void(const UserDataReply&)> done) override;
  void UpdateUserData(const UserDataMap& data, std::function<void(const CloudReply&)> done) override;
  void SetBaseVersion(std::int64_t version) override { baseVersion = version; }
  std::int64_t BaseVersion() const override { return baseVersion; }
  void UpdateUserTitleDisplayName(const std::string& name, std::function<void(const CloudReply&)> done) override;
  void UpdateAvatarUrl(const std::string& url, std::function<void(const CloudReply&)> done) override;

 private:
  nlohmann::json Load() const;
  void Save(const nlohmann::json& all) const;
  void Profile(const char* field, const std::string& value, std::function<void(const CloudReply&)> done);

  const engine::DataFolder folder;
  std::string titleId, customId, playFabId;
  std::int64_t baseVersion = 0;
  MainThreadNotifier notifier;
};

}  // namespace services
