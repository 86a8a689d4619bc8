/*
 * Checks how ServiceSettings is created, read, validated and overridden, using real files in a
 * temporary folder. LoadOrCreate writes the defaults when there is no file and reports an error
 * for a bad one, while LoadOrDefaults turns that error into the defaults. ApplyOverride changes a
 * single value given as "path=value". Most comparisons go through ToJson, so a difference in any
 * setting it writes is noticed.
 */
#include "services/service_settings.h"

#include <cctype>

#include <gtest/gtest.h>

#include "services/test_support.h"

namespace services {
namespace {

using Json = nlohmann::json;

TEST(ServiceSettings, FirstStartWritesTheDefaultsAndReadsThemBack) {
  services_test::TempFolder temp;
  const auto folder = temp.Folder();
  auto first = ServiceSettings::LoadOrCreate(folder);
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(folder.Exists(ServiceSettings::kFileName));

  const Json file = Json::parse(folder.ReadText(ServiceSettings::kFileName).value());
  EXPECT_EQ(file, Json(ServiceSettings::Defaults().ToJson()));
  EXPECT_EQ(file["remoteConfig"]["source"], "");
  EXPECT_EQ(file["analytics"]["logFile"], "analytics.jsonl");
  EXPECT_EQ(file["analytics"]["collectorUrl"], "");
  EXPECT_EQ(file["attribution"]["appId"], "com.dunmarrow.purrlox");
  const std::string key = file["attribution"]["developerKey"];
  // Checks only the shape of the key, 22 letters or digits, and not its value.
  EXPECT_EQ(key.size(), 22u);
  // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
  for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << key;
  for (const char* p : {"A", "C", "D"}) EXPECT_EQ(file["ads"][p]["enabled"], false) << p;
  EXPECT_EQ(file["ads"]["B"]["enabled"], true);

  // The file exists now, so this call reads what the first one wrote. Equal results show that
  // writing and reading lose nothing.
  auto second = ServiceSettings::LoadOrCreate(folder);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(second.value().ToJson(), first.value().ToJson());
}

TEST(ServiceSettings, KeysLeftOutOfTheFileTakeTheirDefaults) {
  services_test::TempFolder temp;
  const auto folder = temp.Folder();
  // Gives two of C's values and leaves out the rest, to show that defaults are filled in value by
  // value and not for whole sections.
  const std::string text = R"({"ads": {"C": {"enabled": true, "fill": "empty"}}, "remoteConfig": {"source": "x.json"}})";
  ASSERT_TRUE(folder.WriteText(ServiceSettings::kFileName, text).ok());
  auto loaded = ServiceSettings::LoadOrCreate(folder);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  const ServiceSettings& s = loaded.value();
  EXPECT_TRUE(s.Ad(AdProvider::C).enabled);
  EXPECT_EQ(s.Ad(AdProvider::C).fill, AdFill::Empty);
  EXPECT_EQ(s.Ad(AdProvider::C).outcome, AdOutcome::Complete);
  EXPECT_TRUE(s.Ad(AdProvider::B).enabled);
  // "x.json" has no http or https scheme, so it is taken as a file path.
  EXPECT_EQ(s.RemoteKind(), RemoteSourceKind::File);
  EXPECT_DOUBLE_EQ(s.remoteTimeoutSeconds, ServiceSettings::Defaults().remoteTimeoutSeconds);
  EXPECT_EQ(s.attributionAppId, "com.dunmarrow.purrlox");
  EXPECT_EQ(folder.ReadText(ServiceSettings::kFileName).value(), text) << "a readable file is never rewritten";
}

TEST(ServiceSettings, AnInvalidFileIsReportedLeftAloneAndTheDefaultsApply) {
  struct Case {
    const char* text;
    // Text that must occur somewhere in the error. For a wrong value it starts with the path of
    // the setting, so the user can find it in the file.
    const char* problem;
  };
  // The log paths are judged by where they lead, not by how they are spelled. "logs/../../x.jsonl"
  // goes down one level and up two, so it ends outside the folder; "./settings.json" is the same
  // file as settings.json; "logs/" names no file at all.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {"[1, 2]", "expected a JSON object"},
      {R"({"ads": {"A": {"enabled": "yes"}}})", "ads.A.enabled"},
      {R"({"ads": {"D": {"fill": "full"}}})", "ads.D.fill"},
      {R"({"ads": {"B": {"outcome": "done"}}})", "ads.B.outcome"},
      {R"({"ads": {"C": {"loadDelaySeconds": -1}}})", "ads.C.loadDelaySeconds"},
      {R"({"ads": "none"})", "ads: expected an object"},
      {R"({"remoteConfig": {"timeoutSeconds": 0}})", "remoteConfig.timeoutSeconds"},
      {R"({"remoteConfig": {"source": "ftp://example.org/settings.json"}})", "remoteConfig.source"},
      {R"({"analytics": {"collectorUrl": "collector.local"}})", "analytics.collectorUrl"},
      {R"({"analytics": {"logFile": ""}})", "analytics.logFile"},
      {R"({"analytics": {"logFile": "/tmp/analytics.jsonl"}})", "analytics.logFile: must be a file inside"},
      {R"({"analytics": {"logFile": "../analytics.jsonl"}})", "analytics.logFile: must be a file inside"},
      {R"({"analytics": {"logFile": "logs/../../x.jsonl"}})", "analytics.logFile: must be a file inside"},
      {R"({"analytics": {"logFile": "logs/"}})", "analytics.logFile: must be a file inside"},
      {R"({"analytics": {"logFile": "./settings.json"}})", "analytics.logFile: must not be the game's own"},
      {R"({"analytics": {"logFile": "services.json"}})", "analytics.logFile: must not be the game's own"},
      {R"({"analytics": {"logFile": "remote_config.json"}})", "analytics.logFile: must not be the game's own"},
      {R"({"analytics": {"logFile": "DataGame/PData.json"}})", "analytics.logFile: must not lie in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    services_test::TempFolder temp;
    const auto folder = temp.Folder();
    ASSERT_TRUE(folder.WriteText(ServiceSettings::kFileName, c.text).ok());
    auto loaded = ServiceSettings::LoadOrCreate(folder);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.problem), std::string::npos) << loaded.error();
    // The broken file must stay exactly as it was, so its owner can still correct it instead of
    // losing the other settings to the defaults.
    EXPECT_EQ(folder.ReadText(ServiceSettings::kFileName).value(), c.text);
    // One bad value discards the whole file: the result equals the full defaults, not a mix with
    // the valid parts.
    EXPECT_EQ(ServiceSettings::LoadOrDefaults(folder).ToJson(), ServiceSettings::Defaults().ToJson());
  }
}

// Applies the good overrides to one object in turn, so the checks after them also show that a
// later override does not undo an earlier one.
TEST(ServiceSettings, OverridesChangeOneValueOrNothing) {
  ServiceSettings s = ServiceSettings::Defaults();
  ASSERT_TRUE(s.ApplyOverride("ads.A.enabled=true").ok());
  ASSERT_TRUE(s.ApplyOverride("ads.A.fill=empty").ok());
  ASSERT_TRUE(s.ApplyOverride("ads.D.outcome=skip").ok());
  ASSERT_TRUE(s.ApplyOverride("ads.C.loadDelaySeconds=0.25").ok());
  ASSERT_TRUE(s.ApplyOverride("remoteConfig.source=https://settings.example/purrlox.json").ok());
  ASSERT_TRUE(s.ApplyOverride("analytics.collectorUrl=http://127.0.0.1:8080/events").ok());
  ASSERT_TRUE(s.ApplyOverride("attribution.developerKey=a=b").ok()) << "only the first = splits";
  EXPECT_TRUE(s.Ad(AdProvider::A).enabled);
  EXPECT_EQ(s.Ad(AdProvider::A).fill, AdFill::Empty);
  EXPECT_EQ(s.Ad(AdProvider::D).outcome, AdOutcome::Skip);
  EXPECT_DOUBLE_EQ(s.Ad(AdProvider::C).loadDelaySeconds, 0.25);
  // The kind follows from the source text, so overriding the source with an https address is
  // enough to change it.
  EXPECT_EQ(s.RemoteKind(), RemoteSourceKind::Url);
  EXPECT_EQ(s.analyticsCollectorUrl, "http://127.0.0.1:8080/events");
  EXPECT_EQ(s.attributionDeveloperKey, "a=b");

  // Snapshot taken after the good overrides, so a refused one that reset values to their defaults
  // would be noticed too.
  const auto before = s.ToJson();
  // Covers a missing "=", an empty path, an unknown provider, a path that stops at a group, an
  // empty path segment, and values of the wrong type or range. "inf" may parse as a number but is
  // no usable timeout.
  for (const char* bad : {"ads.A.enabled", "=true", "ads.E.enabled=true", "ads.A=1", "ads.A.enabled=maybe",
                          "ads.A.fill=full", "ads.A.loadDelaySeconds=soon", "ads.A.loadDelaySeconds=-2",
                          "remoteConfig.timeoutSeconds=inf", "remoteConfig.source=file:///etc/x", "ads..A=1"}) {
    EXPECT_FALSE(s.ApplyOverride(bad).ok()) << bad;
    // Compared after every attempt, because a refused override must not leave a half-made change
    // behind.
    EXPECT_EQ(s.ToJson(), before) << bad;
  }
}

}  // namespace
}  // namespace services
