// The game's network cloud client against the server: an expired ticket is renewed
// without the game noticing, and the version it is based on survives a restart.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cloud_test_server.h"
#include "services/accounts/account_key.h"
#include "services/accounts/network_cloud_backend.h"

namespace {

template <typename Pred>
bool Drain(engine::MainThreadQueue& queue, Pred done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    queue.Drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(CloudClientTest, AnExpiredTicketIsRenewedAndTheBaseVersionIsKept) {
  std::atomic<std::int64_t> now{1'800'000'000};
  cloud::ServerOptions options;
  options.ticketSeconds = 60;
  options.now = [&] { return now.load(); };
  std::string skip;
  cloudtest::TestServer server(cloudtest::StoreKind::Sqlite, options, skip);
  const auto dir = std::filesystem::temp_directory_path() / ("purrlox-client-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  engine::DataFolder folder(dir);
  engine::MainThreadQueue queue;
  services::AccountKey key(folder);
  {
    services::NetworkCloudBackend client(folder, queue, key, server.Url(), 5);
    client.SetTitleId("7A3C");
    bool loggedIn = false;
    client.LoginWithCustomID("fb-1", true, [&](const services::CloudLoginReply& r) { loggedIn = r.ok(); });
    ASSERT_TRUE(Drain(queue, [&] { return loggedIn; }));
    std::vector<std::string> results;
    auto upload = [&](const std::string& level) {
      client.UpdateUserData({{"PData", level}}, [&](const services::CloudReply& r) {
        results.push_back(r.ok() ? "saved" : services::GenerateErrorReport(r));
      });
      ASSERT_TRUE(Drain(queue, [&] { return client.PendingCalls() == 0; }));
    };
    upload("1");
    now += 3600;  // the ticket has expired
    upload("2");
    EXPECT_EQ(results, (std::vector<std::string>{"saved", "saved"}));
    EXPECT_EQ(client.BaseVersion(), 2);
    client.Shutdown();
  }
  // A new run of the game starts from the version it last saved.
  services::NetworkCloudBackend again(folder, queue, key, server.Url(), 5);
  again.SetTitleId("7A3C");
  bool loggedIn = false;
  again.LoginWithCustomID("fb-1", true, [&](const services::CloudLoginReply& r) { loggedIn = r.ok(); });
  ASSERT_TRUE(Drain(queue, [&] { return loggedIn; }));
  EXPECT_EQ(again.BaseVersion(), 2);
  again.Shutdown();
  std::filesystem::remove_all(dir);
}

}  // namespace
