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

namespace {

// An upload that reached the server but whose answer was lost is the device's own
// copy, not newer progress: the next upload writes over it.
TEST(CloudClientTest, AnUploadWhoseAnswerWasLostIsNotTakenForNewerProgress) {
  const auto dir = std::filesystem::temp_directory_path() / ("purrlox-lost-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  cloud::SqliteStore store((dir / "cloud.sqlite").string());
  store.Migrate();
  cloud::ServerOptions options;
  options.logRequests = false;
  auto server = std::make_unique<cloud::CloudServer>(store, options);
  const int port = server->Bind("127.0.0.1", 0);
  auto serving = std::make_unique<std::thread>([&] { server->Run(); });
  const std::string url = "http://127.0.0.1:" + std::to_string(port);

  engine::DataFolder folder(dir / "device");
  engine::MainThreadQueue queue;
  services::AccountKey key(folder);
  services::NetworkCloudBackend client(folder, queue, key, url, 2);
  client.SetTitleId("7A3C");
  std::string playerId;
  client.LoginWithCustomID("fb-lost", true, [&](const services::CloudLoginReply& r) { playerId = r.playFabId; });
  ASSERT_TRUE(Drain(queue, [&] { return !playerId.empty(); }));
  std::vector<services::CloudErrorKind> results;
  auto upload = [&](const std::string& level) {
    client.UpdateUserData({{"PData", level}}, [&](const services::CloudReply& r) { results.push_back(r.error); });
    ASSERT_TRUE(Drain(queue, [&] { return client.PendingCalls() == 0; }));
  };
  upload("1");

  // The server goes away during the second upload; meanwhile that upload is stored
  // (as if it had landed just before the answer was cut).
  server->Stop();
  serving->join();
  upload("2");
  ASSERT_TRUE(store.WriteUserData(playerId, {{"PData", "2"}}, 1).written);
  server = std::make_unique<cloud::CloudServer>(store, options);
  ASSERT_EQ(server->Bind("127.0.0.1", port), port);
  serving = std::make_unique<std::thread>([&] { server->Run(); });

  upload("3");
  using K = services::CloudErrorKind;
  EXPECT_EQ(results, (std::vector<K>{K::None, K::Network, K::None}));
  EXPECT_EQ(store.ReadUserData(playerId).values.at("PData"), "3");
  EXPECT_EQ(client.BaseVersion(), 3);

  // Another device's progress is still refused.
  ASSERT_TRUE(store.WriteUserData(playerId, {{"PData", "other device"}}, 3).written);
  upload("4");
  EXPECT_EQ(results.back(), K::Conflict);
  EXPECT_EQ(store.ReadUserData(playerId).values.at("PData"), "other device");

  client.Shutdown();
  server->Stop();
  serving->join();
  std::filesystem::remove_all(dir);
}

}  // namespace
