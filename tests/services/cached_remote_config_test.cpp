/*
 * Runs CachedRemoteConfig against real files and local HTTP servers, checking what it reads, what
 * it keeps in the data folder and what it reports when a source fails. The test thread plays the
 * main thread: Fetch starts the work, the answer lands in the shared queue, and the callbacks run
 * only when the test drains it. Configs built one after another on the same folder stand for
 * successive runs of the game, so the later one starts from what the earlier one kept. A Recorder
 * has to be attached before Fetch, because its completion is what the waiting helper looks for.
 */
#include "services/cached_remote_config.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/test_support.h"

namespace services {
namespace {

using services_test::DrainUntil;
using services_test::TinyHttpServer;

// Records the notifications of one service, and the thread they ran on.
struct Recorder {
  // The callbacks capture this, so a Recorder must stay where it was built and outlive every drain
  // that can still notify it.
  explicit Recorder(RemoteConfig& config) {
    config.OnUpdated([this] {
      calls.push_back("updated");
      threads.push_back(std::this_thread::get_id());
    });
    config.OnCompleted([this](const RemoteConfigCompletion& c) {
      calls.push_back("completed");
      threads.push_back(std::this_thread::get_id());
      last = c;
    });
  }
  bool Completed() const { return last.has_value(); }
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  // Empty until a completion arrives, which is what the waits test for.
  std::optional<RemoteConfigCompletion> last;
};

class RemoteConfigTest : public ::testing::Test {
 protected:
  // The unnamed stream closes at the end of its statement, so the text is on disk before the path
  // is returned. Every call writes the same server.json and replaces its contents.
  std::string WriteSource(const std::string& text) {
    const auto path = temp.root / "server.json";
    std::ofstream(path) << text;
    return path.string();
  }
  // Fetches once and waits for its completion.
  RemoteConfigCompletion FetchAndWait(CachedRemoteConfig& config, Recorder& recorder) {
    // Without the reset, a completion left from an earlier fetch would end the wait at once and be
    // returned as the new answer. The calls list is not cleared, so it grows over several fetches.
    recorder.last.reset();
    config.Fetch();
    EXPECT_TRUE(DrainUntil(queue, [&] { return recorder.Completed(); }));
    // After a timeout there is no completion to return. The expectation above has already failed,
    // and a default value lets the test carry on to its other checks.
    return recorder.last.value_or(RemoteConfigCompletion{});
  }

  // Fixture members outlive the configs, which are locals of the test bodies and refer to this
  // folder and queue.
  services_test::TempFolder temp;
  engine::MainThreadQueue queue;
};

TEST_F(RemoteConfigTest, FileSourceValuesArriveThroughTheQueueWithTypedReads) {
  const std::string source = WriteSource(R"({
    "admob_order": 1, "big": 3000000000, "half": 2.5, "whole": 7.0, "text_int": "12",
    "flag": true, "text_flag": "false", "one": 1, "name": "cats", "list": [1, 2], "obj": {"a": 1}})");
  CachedRemoteConfig config(temp.Folder(), queue, source, 4);
  Recorder recorder(config);
  config.Fetch();

  // Waits without draining, so the answer is known to be queued while no callback has had a chance
  // to run. That makes the empty list below meaningful.
  ASSERT_TRUE(services_test::WaitPending(queue));
  EXPECT_TRUE(recorder.calls.empty()) << "nothing runs before the main thread drains";
  ASSERT_TRUE(DrainUntil(queue, [&] { return recorder.Completed(); }));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"updated", "completed"}));
  for (auto id : recorder.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(recorder.last->fromServer);
  EXPECT_TRUE(recorder.last->changed);

  // The source has 11 keys; "list" and "obj" are left out, which gives 9.
  EXPECT_EQ(config.Count(), 9u) << "lists and objects are not settings";
  EXPECT_EQ(config.GetInt("admob_order", 3), 1);
  EXPECT_EQ(config.GetInt("missing", 3), 3);
  // 3000000000 is above 2147483647, the largest 32-bit int, so the default comes back instead of a
  // wrapped number.
  EXPECT_EQ(config.GetInt("big", -1), -1) << "out of range";
  // A fraction is not rounded: 2.5 gives the default, while 7.0 below has a whole value and reads
  // as 7.
  EXPECT_EQ(config.GetInt("half", -1), -1);
  EXPECT_EQ(config.GetInt("whole", -1), 7);
  EXPECT_EQ(config.GetInt("text_int", -1), 12);
  EXPECT_EQ(config.GetInt("name", -1), -1);
  EXPECT_EQ(config.GetInt("list", -1), -1);
  EXPECT_DOUBLE_EQ(config.GetDouble("half", 0), 2.5);
  EXPECT_DOUBLE_EQ(config.GetDouble("text_int", 0), 12);
  EXPECT_DOUBLE_EQ(config.GetDouble("name", -1), -1);
  EXPECT_TRUE(config.GetBool("flag", false));
  EXPECT_FALSE(config.GetBool("text_flag", true));
  EXPECT_TRUE(config.GetBool("one", false));
  // "cats" is no boolean, so the default is returned. The default is true here because a false
  // result could also come from a failed conversion.
  EXPECT_TRUE(config.GetBool("name", true));
  EXPECT_EQ(config.GetString("name", ""), "cats");
  EXPECT_EQ(config.GetString("admob_order", ""), "1");
  EXPECT_EQ(config.GetString("missing", "dflt"), "dflt");

  // The file has not been touched, so the second fetch succeeds but finds the same values:
  // fromServer is true and changed is false.
  const auto again = FetchAndWait(config, recorder);
  EXPECT_TRUE(again.fromServer);
  EXPECT_FALSE(again.changed);
}

TEST_F(RemoteConfigTest, NoSourceCompletesWithNothingEvenWithKeptValues) {
  const std::string source = WriteSource(R"({"admob_order": 1})");
  {
    // Leaves values in the folder, so that the config built next has something it could wrongly
    // pick up.
    CachedRemoteConfig earlier(temp.Folder(), queue, source, 4);
    Recorder r(earlier);
    FetchAndWait(earlier, r);
  }
  CachedRemoteConfig config(temp.Folder(), queue, "", 4);
  Recorder recorder(config);
  EXPECT_EQ(config.Count(), 0u);
  const auto done = FetchAndWait(config, recorder);
  // No "updated" comes before the completion, since no values arrived.
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"completed"});
  EXPECT_FALSE(done.fromServer);
  EXPECT_EQ(config.Count(), 0u);
  EXPECT_EQ(config.GetInt("admob_order", 3), 3);
}

TEST_F(RemoteConfigTest, ValuesAreKeptAcrossRunsAndAFetchReplacesThemAll) {
  const std::string source = WriteSource(R"({"admob_order": 1, "unity_order": 0, "cb_order": 4})");
  {
    CachedRemoteConfig first(temp.Folder(), queue, source, 4);
    Recorder r(first);
    FetchAndWait(first, r);
    ASSERT_EQ(first.Count(), 3u);
  }
  // Same folder and same source as the first config, so the three kept values are there straight
  // after construction.
  CachedRemoteConfig second(temp.Folder(), queue, source, 4);
  EXPECT_EQ(second.Count(), 3u) << "held before any fetch";
  // The default differs from the stored 0, which shows that a zero counts as a value and not as a
  // missing key.
  EXPECT_EQ(second.GetInt("unity_order", 2), 0);

  // Opening the stream truncates the file, so the source now has one key where it had three. The
  // fetch must replace the whole set; merging would leave a count of 3.
  std::ofstream(source) << R"({"admob_order": 5})";
  Recorder recorder(second);
  const auto done = FetchAndWait(second, recorder);
  EXPECT_TRUE(done.changed);
  EXPECT_EQ(second.Count(), 1u);
  EXPECT_EQ(second.GetInt("admob_order", 3), 5);
  EXPECT_EQ(second.GetInt("unity_order", 2), 2) << "a key the server no longer sends is gone";

  // Only the source differs from the kept one, and that alone is enough to start empty.
  CachedRemoteConfig otherSource(temp.Folder(), queue, source + ".other", 4);
  EXPECT_EQ(otherSource.Count(), 0u) << "values kept for another source do not apply";
}

TEST_F(RemoteConfigTest, AFailedFetchCompletesWithTheValuesStillHeld) {
  TinyHttpServer good(200, R"({"admob_order": 1, "level_unlock_mouse": 9})");
  // The body is well formed on purpose. If it were used despite the status, the count would drop
  // to 1 and level_unlock_mouse would read as its default, 11.
  TinyHttpServer serverError(500, R"({"admob_order": 8})");
  TinyHttpServer notAnObject(200, "[1]");
  TinyHttpServer silent(200, "", TinyHttpServer::Mode::Silent);
  struct Case {
    std::string url;
    // Expected responseCode: the HTTP status, or 0 when no HTTP answer came at all. The "[1]" case
    // expects 200 although its body is refused, so a 200 alone does not mean that values were
    // taken.
    long code;
  };
  const Case failures[] = {
      {"http://127.0.0.1:9/", 0},  // refused
      {serverError.Url(), 500},
      {notAnObject.Url(), 200},
      {silent.Url(), 0},  // times out
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.url);
    // A new folder for each case, so nothing kept by the previous one can make this one pass.
    services_test::TempFolder fresh;
    {
      CachedRemoteConfig seed(fresh.Folder(), queue, good.Url(), 4);
      Recorder r(seed);
      const auto ok = FetchAndWait(seed, r);
      EXPECT_EQ(ok.responseCode, 200);
    }
    // Point the kept values at the failing source, as after a server move.
    auto kept = nlohmann::json::parse(fresh.Folder().ReadText(CachedRemoteConfig::kCacheFile).value());
    // Kept values apply only to the source they came from. Without this change the config below
    // would start empty and there would be nothing for the failed fetch to preserve.
    kept["source"] = c.url;
    ASSERT_TRUE(fresh.Folder().WriteText(CachedRemoteConfig::kCacheFile, kept.dump()).ok());

    CachedRemoteConfig config(fresh.Folder(), queue, c.url, 0.5);
    Recorder recorder(config);
    const auto start = std::chrono::steady_clock::now();
    const auto done = FetchAndWait(config, recorder);
    // Matters most for the silent server: the 0.5 second timeout has to end that fetch, well
    // before the 5 seconds after which the drain itself gives up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"completed"});
    EXPECT_FALSE(done.fromServer);
    EXPECT_EQ(done.responseCode, c.code);
    EXPECT_EQ(config.Count(), 2u);
    EXPECT_EQ(config.GetInt("level_unlock_mouse", 11), 9);
  }
}

TEST_F(RemoteConfigTest, AFileSourceMustBeAPlainFileOfBoundedSize) {
  // The padding alone is kMaxFileBytes long, so the JSON around it pushes the file over the limit.
  // The text is otherwise valid, which leaves size as the reason for refusal.
  const std::string big = WriteSource("{\"admob_order\": 1, \"pad\": \"" +
                                      std::string(CachedRemoteConfig::kMaxFileBytes, 'x') + "\"}");
  struct Case {
    std::string source;
    const char* logged;
  };
  // /dev/zero never reaches an end, so a source has to be judged by its file type before its
  // contents are read.
  const Case cases[] = {
      {big, "bytes, not read"},
      {temp.root.string(), "is not a plain file"},
      {"/dev/zero", "is not a plain file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Created before the config, so that messages from construction are captured as well as those
    // from the fetch.
    engine::LogCapture log;
    CachedRemoteConfig config(temp.Folder(), queue, c.source, 4);
    Recorder recorder(config);
    const auto done = FetchAndWait(config, recorder);
    EXPECT_FALSE(done.fromServer);
    EXPECT_EQ(config.Count(), 0u);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(RemoteConfigTest, WaitingForAFetchReturnsWithItsAnswerQueued) {
  TinyHttpServer good(200, R"({"admob_order": 1})");
  TinyHttpServer silent(200, "", TinyHttpServer::Mode::Silent);
  for (const std::string& url : {good.Url(), silent.Url()}) {
    SCOPED_TRACE(url);
    services_test::TempFolder fresh;
    CachedRemoteConfig config(fresh.Folder(), queue, url, 0.3);
    Recorder recorder(config);
    config.Fetch();
    // Blocks until the fetch has ended, by an answer or by the 0.3 second timeout, but leaves the
    // callbacks to the drain that follows.
    config.WaitForFetch();
    queue.Drain();  // once: nothing is waited for after the call
    // Only the last call is compared, because the good server also causes an "updated" before it
    // and the silent one does not.
    EXPECT_EQ(recorder.calls.back(), "completed");
  }
  CachedRemoteConfig none(temp.Folder(), queue, "", 4);
  none.WaitForFetch();  // nothing in flight: returns at once
}

TEST_F(RemoteConfigTest, ShutdownCancelsAFetchInFlightAndDropsItsNotification) {
  TinyHttpServer silent(200, "", TinyHttpServer::Mode::Silent);
  bool notified = false;
  const auto start = std::chrono::steady_clock::now();
  {
    // With a 30 second timeout, leaving the block within the 5 seconds checked below is possible
    // only if destruction cancels the request.
    CachedRemoteConfig config(temp.Folder(), queue, silent.Url(), 30);
    config.OnCompleted([&](const RemoteConfigCompletion&) { notified = true; });
    config.Fetch();
    // Gives the request time to get under way, so that the destructor meets a fetch in progress.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The queue and the flag outlive the config, so a notification that was still queued would show
  // up here.
  queue.Drain();
  EXPECT_FALSE(notified) << "a notification of a service that is gone is dropped";
}

}  // namespace
}  // namespace services
