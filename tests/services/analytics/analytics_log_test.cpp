/*
 * Checks an event log that queues records from several threads, writes them to a file as JSON
 * lines and can post them to a collector in batches. Record returns before the line is written, so
 * the file is read after Flush, Shutdown or the destructor, which all see the queue written out. A
 * fixed clock, a poster function and a small HTTP server stand in for time and network. The last
 * test puts four local services on one log and compares the lines they leave.
 */
#include "services/analytics/analytics_log.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/analytics/local_analytics.h"
#include "services/test_support.h"

namespace services {
namespace {

using Json = nlohmann::json;
using services_test::TinyHttpServer;

// Parses without exceptions, so a torn line fails the test with its text and still takes its place
// in the list. A file that cannot be opened gives an empty list.
std::vector<Json> ReadLines(const engine::DataFolder& folder, const std::string& name = "analytics.jsonl") {
  std::vector<Json> lines;
  std::ifstream in(folder.Full(name));
  for (std::string line; std::getline(in, line);) {
    Json j = Json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << line;
    lines.push_back(j);
  }
  return lines;
}

// The 123 milliseconds at the end show whether the fraction of a second reaches the written time.
std::chrono::system_clock::time_point FixedTime() {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(1767225600123));  // 2026-01-01
}

TEST(AnalyticsLog, WritesOneJsonObjectALineWithTimeServiceNameAndFields) {
  services_test::TempFolder temp;
  AnalyticsLog::Options options;
  options.clock = FixedTime;
  {
    AnalyticsLog log(temp.Folder(), options);
    log.Record("gameAnalytics", "UNLOCK_C12", {{"value", 1}});
    log.Record("appAnalytics", "SHOP_TAP");
    // The byte 0xff never occurs in UTF-8, and the JSON library throws by default when it has to
    // write such text; the event must reach the file all the same.
    log.Record("appAnalytics", std::string("bad\xff name"));
    log.Flush();
    EXPECT_EQ(ReadLines(temp.Folder()).size(), 3u) << "Flush waits for the file";
  }
  const auto lines = ReadLines(temp.Folder());
  ASSERT_EQ(lines.size(), 3u);
  // Json sorts its keys, so this proves the content of the line but not its order. That is why the
  // raw first line is compared as well.
  EXPECT_EQ(lines[0].dump(), R"({"name":"UNLOCK_C12","service":"gameAnalytics","time":"2026-01-01T00:00:00.123Z","value":1})");
  std::ifstream in(temp.Folder().Full("analytics.jsonl"));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.find(R"({"time":"2026-01-01T00:00:00.123Z","service":"gameAnalytics","name":"UNLOCK_C12")"), 0u)
      << "fields keep their order: " << first;
  EXPECT_FALSE(lines[1].contains("value"));
  EXPECT_EQ(lines[2]["service"], "appAnalytics") << "a name that is not UTF-8 is still written";

  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  EXPECT_TRUE(std::regex_match(AnalyticsLog::FormatTime(std::chrono::system_clock::now()), iso));
}

// The poster below holds the writer fast while a thousand more events are recorded, and Record
// must return all the same.
TEST(AnalyticsLog, RecordingNeverWaitsForAStuckWriter) {
  services_test::TempFolder temp;
  std::mutex mutex;
  std::condition_variable cv;
  bool released = false;
  int posts = 0;
  AnalyticsLog::Options options;
  // With a batch of one, the first event is posted without waiting for others.
  options.batchSize = 1;
  options.poster = [&](const std::string&) -> engine::Result<void> {
    std::unique_lock<std::mutex> lock(mutex);
    ++posts;
    // Waiting gives the mutex back, so the test can read posts meanwhile. The limit of twenty
    // seconds keeps the writer from hanging for good if released is never set.
    cv.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
    return {};
  };
  AnalyticsLog log(temp.Folder(), options);
  log.Record("appAnalytics", "first");
  for (;;) {  // the writer is now inside the post and stays there
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (posts == 1) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) log.Record("appAnalytics", "E" + std::to_string(i));
  // Ten seconds is half of what the poster may hold the writer, so a Record that waited for it
  // would break this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_FALSE(released);
    released = true;
  }
  // The writer has to be let go before Shutdown, which waits for it. released stays true, so later
  // posts return at once.
  cv.notify_all();
  log.Shutdown();
  // The first event and the thousand recorded behind it.
  EXPECT_EQ(ReadLines(temp.Folder()).size(), 1001u) << "shutdown writes everything queued";
}

TEST(AnalyticsLog, BatchesGoToTheCollectorAndTheLastOneAtShutdown) {
  services_test::TempFolder temp;
  TinyHttpServer collector(200, "");
  AnalyticsLog::Options options;
  options.collectorUrl = collector.Url();
  options.batchSize = 3;
  // Too long to pass during the test, so a batch is sent because it is full or because the log
  // shuts down.
  options.batchSeconds = 60;
  {
    AnalyticsLog log(temp.Folder(), options);
    for (int i = 0; i < 7; ++i) log.Record("socialEvents", "E" + std::to_string(i));
  }
  std::vector<std::string> names;
  const auto bodies = collector.Bodies();
  for (const auto& body : bodies) {
    const Json batch = Json::parse(body, nullptr, false);
    ASSERT_TRUE(batch.is_array()) << body;
    // Seven events in batches of at most three cannot all be full ones: as 3, 3 and 1, the last
    // waits for the destructor.
    EXPECT_LE(batch.size(), 3u);
    for (const auto& e : batch) names.push_back(e["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4", "E5", "E6"}));
  EXPECT_EQ(ReadLines(temp.Folder()).size(), 7u);
}

TEST(AnalyticsLog, AnUnreachableCollectorLosesNothingFromTheFileAndHoldsNoShutdownLong) {
  TinyHttpServer blackHole(200, "", TinyHttpServer::Mode::Silent);
  // The first address is one where nothing is expected to listen, the second a server in Silent
  // mode, so a failed connection and a missing answer are both tried.
  for (const std::string& url : {std::string("http://127.0.0.1:9/"), blackHole.Url()}) {
    SCOPED_TRACE(url);
    services_test::TempFolder temp;
    AnalyticsLog::Options options;
    options.collectorUrl = url;
    options.batchSize = 2;
    options.postTimeoutSeconds = 0.5;
    engine::LogCapture capture;
    const auto start = std::chrono::steady_clock::now();
    {
      AnalyticsLog log(temp.Folder(), options);
      for (int i = 0; i < 40; ++i) log.Record("appAnalytics", "E");
    }
    // 40 events in twos are 20 batches. At half a second for each timeout they would take ten
    // seconds, so ending within four means that the log does not wait out a timeout for every
    // batch.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(ReadLines(temp.Folder()).size(), 40u);
    EXPECT_TRUE(capture.Contains("events not posted"));
  }
}

// Meaningful under ThreadSanitizer: several threads record while the writer runs.
TEST(AnalyticsLog, RecordsFromManyThreadsAllArrive) {
  services_test::TempFolder temp;
  {
    AnalyticsLog log(temp.Folder(), AnalyticsLog::Options{});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&log, t] {
        // The name tells the thread and the value its turn, from 0 to 499, so order can be checked
        // for each thread.
        for (int i = 0; i < 500; ++i) log.Record("gameAnalytics", "T" + std::to_string(t), {{"value", i}});
      });
    for (auto& th : threads) th.join();
    log.Flush();
  }
  const auto lines = ReadLines(temp.Folder());
  ASSERT_EQ(lines.size(), 2000u);
  // Holds the value expected next for each name, starting at 0. Lines of different threads may mix
  // freely; those of one thread must count up without a gap.
  std::map<std::string, int> next;
  for (const auto& l : lines) {
    const std::string name = l["name"];
    EXPECT_EQ(l["value"], next[name]++) << "one thread's events stay in order";
  }
}

TEST(LocalAnalytics, EachServiceWritesItsOwnLines) {
  services_test::TempFolder temp;
  engine::MainThreadQueue queue;
  engine::LogCapture capture;
  {
    AnalyticsLog log(temp.Folder(), AnalyticsLog::Options{});
    LocalSocialEvents social(log, queue);
    LocalAppAnalytics app(log);
    LocalGameAnalytics game(log);
    LocalAttribution attribution(log, queue);

    // Not initialised yet, so the event is dropped with a message in the log, and no EARLY line
    // may turn up in the file.
    social.LogAppEvent("EARLY", std::nullopt);
    bool initialised = false;
    social.Init([&](bool ok) { initialised = ok; }, nullptr);
    // Init reports through the queue, so the service is not ready until Drain has run.
    EXPECT_FALSE(social.IsInitialized());
    queue.Drain();
    EXPECT_TRUE(initialised);
    social.ActivateApp();
    for (auto* name : {"UNLOCK_C12"}) {
      social.LogAppEvent(name, std::nullopt);
      app.LogEvent(name);
      // The service takes a floating value, so this 1 is written as 1.0.
      game.AddDesignEvent(name, 1);
    }
    social.LogAppEvent("PERCENT_FREE_UPGRADE", 0.5);
    app.LogEvent("PERCENT_FREE_UPGRADE", "value", 0.5);
    game.AddAdEvent(AdAction::Request, AdType::RewardedVideo, "unity", "");

    attribution.SetAppId("com.dunmarrow.purrlox");
    // Comes before SetDeveloperKey and is refused with a message in the log. It leaves no line,
    // which is why the list below has a single init.
    attribution.InitSdk("", {});
    attribution.SetDeveloperKey("PurrloxDesktopKey00001");
    std::string answer;
    attribution.InitSdk("PurrloxDesktopKey00001", {[&](const std::string& a) { answer = a; }, nullptr});
    queue.Drain();
    EXPECT_EQ(answer, R"({"status":"organic"})");
  }
  EXPECT_TRUE(capture.Contains("not initialised, dropped EARLY"));
  EXPECT_TRUE(capture.Contains("developer key or app id missing"));
  std::vector<std::string> lines;
  // Taken as a copy so that the time, different on each run, can be erased. dump then writes the
  // remaining keys in sorted order, not in that of the file.
  for (Json l : ReadLines(temp.Folder())) {
    l.erase("time");
    lines.push_back(l.dump());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       R"({"name":"activateApp","service":"socialEvents"})",
                       R"({"name":"UNLOCK_C12","service":"socialEvents"})",
                       R"({"name":"UNLOCK_C12","service":"appAnalytics"})",
                       R"({"name":"UNLOCK_C12","service":"gameAnalytics","value":1.0})",
                       R"({"name":"PERCENT_FREE_UPGRADE","service":"socialEvents","value":0.5})",
                       R"({"name":"PERCENT_FREE_UPGRADE","parameter":"value","service":"appAnalytics","value":0.5})",
                       R"({"action":"request","adType":"rewardedVideo","name":"ad","network":"unity","placement":"","service":"gameAnalytics"})",
                       R"({"appId":"com.dunmarrow.purrlox","name":"init","service":"attribution"})",
                   }));
  // Searches the raw text, so the key would be found in whatever field it had been written.
  std::ifstream in(temp.Folder().Full("analytics.jsonl"));
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("PurrloxDesktopKey00001"), std::string::npos) << "the developer key is never written";
}

}  // namespace
}  // namespace services
