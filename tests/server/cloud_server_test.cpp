// purrlox-cloud through its HTTP API, on both stores.
#include <gtest/gtest.h>

#include <atomic>

#include "cloud_test_server.h"

namespace {

using cloudtest::StoreKind;
using Json = nlohmann::json;

// Both secrets have 64 characters, a length the server accepts; the three-character one in
// RefusesBadRequests is answered with 400.
const std::string kSecretA(64, 'a');
const std::string kSecretB(64, 'b');

// What a test sees of one exchange. A status of 0 means that no response arrived, so an
// expectation on an HTTP status fails on its own. raw keeps the bytes as received, for binary
// answers and failure messages.
struct Reply {
  int status = 0;
  Json body;
  std::string raw;
};

// Every test gets a new server, store and clock, for one StoreKind. The order of the members
// matters: they are destroyed from last to first, so the client goes before the server, and the
// server, whose options.now reads the fixture's clock, goes before that clock.
class CloudServerTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    cloud::ServerOptions options;
    options.titleId = "7A3C";
    options.ticketSeconds = 3600;
    // This is 65536 bytes. The value in the oversized case has 71680, so it is over the limit
    // before the JSON around it is counted.
    options.maxBodyBytes = 64 * 1024;
    options.now = [this] { return now.load(); };
    std::string skip;
    // Without a usable store the constructor returns early with a reason in skip and no port to
    // connect to, so the client is made after the check. GTEST_SKIP returns from SetUp and keeps
    // the test body from running.
    server = std::make_unique<cloudtest::TestServer>(GetParam(), options, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
  }

  // A method other than GET goes out as a POST with a JSON content type; for GET the body is
  // ignored. An empty ticket sends no Authorization header at all, which is a different case from
  // sending a wrong ticket.
  Reply Send(const std::string& method, const std::string& path, const std::string& body,
             const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    auto res = method == "GET" ? client->Get(path.c_str(), headers)
                               : client->Post(path.c_str(), headers, body, "application/json");
    Reply r;
    // res is empty when the exchange itself failed and must not be dereferenced then; the default
    // reply with status 0 goes back instead.
    if (!res) return r;
    r.status = res->status;
    r.raw = res->body;
    // With exceptions switched off, a body that is no JSON, such as a picture, gives a discarded
    // value instead of throwing.
    r.body = Json::parse(res->body, nullptr, false);
    return r;
  }

  // With create left at true, the first login with an id makes its account, and later logins with
  // that id have to bring the same secret.
  Reply CloudLogin(const std::string& customId, const std::string& secret, bool create = true) {
    return Send("POST", "/cloud/login",
                Json{{"titleId", "7A3C"}, {"customId", customId}, {"secret", secret}, {"createAccount", create}}.dump());
  }
  // base is the version the writer last read, 0 for an account never written. When it is the
  // current version the write is taken and the version goes up by one; an older one is answered
  // with 409.
  Reply Upload(const std::string& ticket, const Json& data, std::int64_t base) {
    return Send("POST", "/cloud/userdata", Json{{"data", data}, {"baseVersion", base}}.dump(), ticket);
  }

  // Atomic because the server reads it from its own threads while a test moves it on. It counts
  // seconds, like ticketSeconds, and never moves by itself, so expiry does not depend on how long
  // a test runs.
  std::atomic<std::int64_t> now{1'800'000'000};
  std::unique_ptr<cloudtest::TestServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_P(CloudServerTest, LoginCreatesOnceAndIssuesFreshTickets) {
  Reply first = CloudLogin("fb-1", kSecretA);
  // Stops the test on failure, because the lines below convert fields of the body, and that throws
  // when they are missing.
  ASSERT_EQ(first.status, 200) << first.raw;
  EXPECT_TRUE(first.body["newlyCreated"].get<bool>());
  Reply again = CloudLogin("fb-1", kSecretA);
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.body["newlyCreated"].get<bool>());
  // The second login must reach the same player, yet bring a ticket of its own.
  EXPECT_EQ(again.body["playerId"], first.body["playerId"]);
  EXPECT_NE(again.body["ticket"], first.body["ticket"]);
  // Both tickets stay valid.
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", first.body["ticket"]).status, 200);
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", again.body["ticket"]).status, 200);
}

// Requests the server must refuse, each with the status it answers.
TEST_P(CloudServerTest, RefusesBadRequests) {
  const std::string a = CloudLogin("fb-a", kSecretA).body["ticket"];
  // Puts fb-a at version 1. In the cases below baseVersion 1 is therefore current, so those writes
  // are refused for the fault they name, while baseVersion 0 is stale.
  ASSERT_EQ(Upload(a, Json{{"PData", "{}"}}, 0).status, 200);
  // A valid ticket of the other kind. The cloud data path must answer 401 to it, while the avatar,
  // picture and game request cases need it to be refused with 400 for their content.
  const std::string social =
      Send("POST", "/social/login", Json{{"name", "Mia"}, {"secret", kSecretB}}.dump()).body["ticket"];
  const std::string big(70 * 1024, 'x');
  // None sends no ticket, Wrong a made-up one of 64 characters, Own the cloud ticket of fb-a and
  // Social that of the social account.
  enum Auth { None, Wrong, Own, Social };
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    std::string body;
    Auth auth;
    int status;
  };
  const Case cases[] = {
      {"another title", "POST", "/cloud/login",
       Json{{"titleId", "FFFF"}, {"customId", "fb-a"}, {"secret", kSecretA}}.dump(), None, 403},
      {"a short secret", "POST", "/cloud/login",
       Json{{"titleId", "7A3C"}, {"customId", "fb-a"}, {"secret", "123"}}.dump(), None, 400},
      {"a wrong secret", "POST", "/cloud/login",
       Json{{"titleId", "7A3C"}, {"customId", "fb-a"}, {"secret", kSecretB}}.dump(), None, 401},
      {"an unknown id without create", "POST", "/cloud/login",
       Json{{"titleId", "7A3C"}, {"customId", "fb-zz"}, {"secret", kSecretA}, {"createAccount", false}}.dump(), None,
       401},
      {"a custom id that is a number", "POST", "/cloud/login",
       Json{{"titleId", "7A3C"}, {"customId", 12}, {"secret", kSecretA}}.dump(), None, 400},
      {"read without a ticket", "GET", "/cloud/userdata", "", None, 401},
      {"read with a wrong ticket", "GET", "/cloud/userdata", "", Wrong, 401},
      {"read with a social ticket", "GET", "/cloud/userdata", "", Social, 401},
      {"write without a ticket", "POST", "/cloud/userdata", Json{{"data", {{"PData", "{}"}}}, {"baseVersion", 1}}.dump(),
       None, 401},
      {"profile without a ticket", "POST", "/cloud/profile", Json{{"displayName", "x"}}.dump(), None, 401},
      {"malformed JSON", "POST", "/cloud/userdata", "{\"data\": {", Own, 400},
      {"a body that is no object", "POST", "/cloud/userdata", "[1, 2]", Own, 400},
      {"data that is no object", "POST", "/cloud/userdata", Json{{"data", "x"}, {"baseVersion", 1}}.dump(), Own, 400},
      {"a bad key name", "POST", "/cloud/userdata", Json{{"data", {{"P Data;", "{}"}}}, {"baseVersion", 1}}.dump(),
       Own, 400},
      {"a value that is no string", "POST", "/cloud/userdata",
       Json{{"data", {{"PData", 5}}}, {"baseVersion", 1}}.dump(), Own, 400},
      {"no base version", "POST", "/cloud/userdata", Json{{"data", {{"PData", "{}"}}}}.dump(), Own, 400},
      {"an oversized body", "POST", "/cloud/userdata", Json{{"data", {{"PData", big}}}, {"baseVersion", 1}}.dump(),
       Own, 413},
      {"a stale base version", "POST", "/cloud/userdata", Json{{"data", {{"PData", "{}"}}}, {"baseVersion", 0}}.dump(),
       Own, 409},
      {"a control character in a name", "POST", "/cloud/profile", Json{{"displayName", "a\nb"}}.dump(), Own, 400},
      {"a new social account without a name", "POST", "/social/login", Json{{"secret", kSecretA}}.dump(), None, 400},
      {"a social login with a wrong secret", "POST", "/social/login",
       Json{{"userId", "nobody"}, {"secret", kSecretA}}.dump(), None, 401},
      {"an avatar that is no cat", "POST", "/social/me", Json{{"avatar", "cat:31"}}.dump(), Social, 400},
      {"a picture that is no PNG", "POST", "/social/me", Json{{"picture", "aGVsbG8="}}.dump(), Social, 400},
      {"a game request of an unknown kind", "POST", "/social/requests",
       Json{{"message", "hi"}, {"action", "spam"}}.dump(), Social, 400},
      {"a game request without a ticket", "POST", "/social/requests",
       Json{{"message", "hi"}, {"action", "send"}}.dump(), None, 401},
  };
  // The cases share the two accounts, so a write taken by mistake would move the version and could
  // make later cases fail as well.
  for (const Case& c : cases) {
    const std::string ticket = c.auth == Own ? a : c.auth == Social ? social : c.auth == Wrong ? std::string(64, 'f') : "";
    Reply r = Send(c.method, c.path, c.body, ticket);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw;
    // A 413 may come without a JSON body; the other refusals must carry an error field. contains
    // is false for a body that did not parse, so a plain text answer fails here too.
    if (r.status >= 400 && r.status != 413) {
      EXPECT_TRUE(r.body.contains("error")) << c.what;
    }
  }
  // Nothing refused changed the stored copy.
  Reply read = Send("GET", "/cloud/userdata", "", a);
  // The version is needed besides the data: some refused writes carry the very value that is
  // stored, so had one landed, the data would look the same and only the version would have moved
  // to 2.
  EXPECT_EQ(read.body["version"], 1);
  EXPECT_EQ(read.body["data"], (Json{{"PData", "{}"}}));
}

// Each account has its own data and its own version. After a's upload b still reads an empty
// object at version 0, which is why b's first upload also goes out with base 0.
TEST_P(CloudServerTest, AnotherAccountsDataIsUnreachable) {
  const std::string a = CloudLogin("fb-a", kSecretA).body["ticket"];
  const std::string b = CloudLogin("fb-b", kSecretB).body["ticket"];
  ASSERT_EQ(Upload(a, Json{{"PData", "a's"}}, 0).status, 200);
  Reply seenByB = Send("GET", "/cloud/userdata", "", b);
  EXPECT_EQ(seenByB.body["data"], Json::object());
  EXPECT_EQ(seenByB.body["version"], 0);
  // B's writes land in B's account only, whatever B sends.
  ASSERT_EQ(Upload(b, Json{{"PData", "b's"}}, 0).status, 200);
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", a).body["data"]["PData"], "a's");
  // Knowing a's custom id is not enough to log in as a.
  EXPECT_EQ(CloudLogin("fb-a", kSecretB).status, 401);
}

// The version goes 0, 1, 2: the first upload makes it 1, the one still based on 0 is refused and
// leaves it at 1, and the one based on 1 makes it 2.
TEST_P(CloudServerTest, UploadsOverANewerCopyAreRefused) {
  const std::string t = CloudLogin("fb-v", kSecretA).body["ticket"];
  const Json first{{"PData", "lv3"}, {"SlotData", "s"}, {"MissionData", "m"}};
  Reply w1 = Upload(t, first, 0);
  ASSERT_EQ(w1.status, 200);
  EXPECT_EQ(w1.body["version"], 1);
  // A second device still on version 0 is refused and told the current version.
  Reply stale = Upload(t, Json{{"PData", "lv1"}}, 0);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["version"], 1);
  // The refused upload must leave all three keys as they were, not just the version.
  Reply read = Send("GET", "/cloud/userdata", "", t);
  EXPECT_EQ(read.body["data"], first);
  // Based on the version it read, it may write; keys it leaves out stay.
  Reply w2 = Upload(t, Json{{"PData", "lv4"}}, 1);
  ASSERT_EQ(w2.status, 200);
  EXPECT_EQ(w2.body["version"], 2);
  read = Send("GET", "/cloud/userdata", "", t);
  EXPECT_EQ(read.body["data"]["PData"], "lv4");
  EXPECT_EQ(read.body["data"]["MissionData"], "m");
}

// Eight threads upload with base 0 at once. The store has to compare the version and raise it in
// one step; done separately, two writers could both see 0 and both be answered with 200.
TEST_P(CloudServerTest, OneOfManyWritersOnTheSameVersionWins) {
  const std::string t = CloudLogin("fb-race", kSecretA).body["ticket"];
  std::atomic<int> written{0}, refused{0};
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i)
    writers.emplace_back([&, i] {
      // A client for each thread gives each its own connection. With a shared one the requests
      // would wait for each other instead of meeting in the server.
      httplib::Client c("127.0.0.1", server->Port());
      auto res = c.Post("/cloud/userdata", {{"Authorization", "Bearer " + t}},
                        Json{{"data", {{"PData", std::to_string(i)}}}, {"baseVersion", 0}}.dump(), "application/json");
      // A request that got no response counts in neither total, so it shows as a sum below eight.
      if (res && res->status == 200) ++written;
      if (res && res->status == 409) ++refused;
    });
  // The threads hold references to the ticket and both counters, so they must end before the
  // totals are read and before these locals are gone.
  for (auto& w : writers) w.join();
  EXPECT_EQ(written.load(), 1);
  EXPECT_EQ(refused.load(), 7);
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", t).body["version"], 1);
}

// Text that would close a quoted SQL literal goes in as account name, custom id, display name and
// value. It has to come back character for character, from tables that still answer afterwards.
TEST_P(CloudServerTest, SqlMetacharactersAreStoredAsText) {
  const std::string name = "Robert'); DROP TABLE social_accounts; --";
  Reply social = Send("POST", "/social/login", Json{{"name", name}, {"secret", kSecretA}}.dump());
  ASSERT_EQ(social.status, 200) << social.raw;
  Reply me = Send("GET", "/social/me", "", social.body["ticket"]);
  EXPECT_EQ(me.body["name"], name);

  // Pasted into a query, this id would turn its condition into one that is true for every row.
  // Kept as text it names one account, and the last check makes sure that the x before the quote
  // finds none.
  const std::string id = "x' OR '1'='1";
  Reply login = CloudLogin(id, kSecretB);
  ASSERT_EQ(login.status, 200);
  const std::string t = login.body["ticket"];
  EXPECT_EQ(Send("POST", "/cloud/profile", Json{{"displayName", "\"; DELETE FROM user_data; --"}}.dump(), t).status,
            200);
  ASSERT_EQ(Upload(t, Json{{"PData", "'); DROP TABLE user_data; --"}}, 0).status, 200);
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", t).body["data"]["PData"], "'); DROP TABLE user_data; --");
  // Looks into the store itself, so the display name is compared as it was kept.
  auto account = server->Store().FindCloudAccount(id);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->displayName, "\"; DELETE FROM user_data; --");
  EXPECT_FALSE(server->Store().FindCloudAccount("x"));
}

TEST_P(CloudServerTest, TicketsExpire) {
  const std::string t = CloudLogin("fb-t", kSecretA).body["ticket"];
  // The ticket is now 3599 seconds old and still works. One second more makes 3600, the full
  // ticketSeconds, and that already counts as expired; the read in between has not renewed it.
  now += 3599;
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", t).status, 200);
  now += 1;
  EXPECT_EQ(Send("GET", "/cloud/userdata", "", t).status, 401);
  // Only hashes are kept: the ticket text itself is nowhere in the store.
  EXPECT_FALSE(server->Store().TicketSubject(t, cloud::TicketScope::Cloud, 0));
}

TEST_P(CloudServerTest, SocialProfileNamePictureAndRequests) {
  Reply login = Send("POST", "/social/login", Json{{"name", "Mia"}, {"avatar", "cat:7"}, {"secret", kSecretA}}.dump());
  ASSERT_EQ(login.status, 200);
  const std::string user = login.body["userId"];
  const std::string t = login.body["ticket"];
  EXPECT_EQ(Send("GET", "/social/me/picture", "", t).status, 404);  // a cat avatar has no picture
  // "\x89PNG\r\n\x1a\n" and one more byte, in base64.
  Reply set = Send("POST", "/social/me", Json{{"name", "Mia B"}, {"picture", "iVBORw0KGgoA"}}.dump(), t);
  ASSERT_EQ(set.status, 200) << set.raw;
  // The picture takes the place of the cat: the avatar no longer reads cat:7.
  EXPECT_EQ(set.body["avatar"], "picture");
  Reply picture = Send("GET", "/social/me/picture", "", t);
  EXPECT_EQ(picture.status, 200);
  // The length is given because the last byte is zero; without it the string would end after eight
  // bytes. raw is compared, since these bytes are no JSON.
  EXPECT_EQ(picture.raw, std::string("\x89PNG\r\n\x1a\n\0", 9));
  EXPECT_EQ(Send("POST", "/social/requests", Json{{"message", "Come play"}, {"action", "turn"}}.dump(), t)
                .body["requests"],
            1);
  // Signing in again with the kept secret finds the same account.
  Reply again = Send("POST", "/social/login", Json{{"userId", user}, {"secret", kSecretA}}.dump());
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["name"], "Mia B");
}

// Runs all the tests above once for each store. The lambda supplies the end of the test name, as
// in TicketsExpire/Sqlite. Without a PostgreSQL the second set is reported as skipped, not as
// failed.
INSTANTIATE_TEST_SUITE_P(Stores, CloudServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
