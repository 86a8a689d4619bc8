// The remote settings: settings before the first fetch, defaults for missing keys,
// every completed fetch applying again, and the log of each value.
#include "game/ads/remote_setting_variables.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "services/remote_config.h"
#include "../../engine/test_engine.h"

using namespace purrlox;
using R = RemoteSettingVariables;

namespace {

// Holds integers in a map and stores the handlers it is given, so a test decides when a fetch
// lands. Getters of other types return their fallback, as if the key were missing.
struct FakeRemote : services::RemoteConfig {
  std::map<std::string, std::int32_t> values;
  std::vector<std::function<void()>> updated;
  std::vector<std::function<void(const services::RemoteConfigCompletion&)>> completed;
  // Zero until a test fills the map. The tests expect an OnUpdated subscription at start when it
  // is zero and none when a value is held.
  size_t Count() const override { return values.size(); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
  double GetDouble(const std::string&, double fallback) const override { return fallback; }
  bool GetBool(const std::string&, bool fallback) const override { return fallback; }
  std::string GetString(const std::string&, const std::string& fallback) const override { return fallback; }
  void OnUpdated(std::function<void()> h) override { updated.push_back(std::move(h)); }
  void OnCompleted(std::function<void(const services::RemoteConfigCompletion&)> h) override {
    completed.push_back(std::move(h));
  }
  // A fetch that brought `fetched` (empty: a failed fetch that keeps what is held).
  void Fetch(std::map<std::string, std::int32_t> fetched) {
    // New values replace the whole map rather than merging into it, so a key left out of a fetch
    // is missing afterwards. The updated handlers run before the completed ones.
    if (!fetched.empty()) {
      values = std::move(fetched);
      for (auto& h : updated) h();
    }
    for (auto& h : completed) h({});
  }
};

struct Remote {
  testing_support::TestEngine t;
  FakeRemote remote;
  RemoteSettingVariables* rsv = nullptr;
  Remote() {
    // The settings are static members shared by all tests in the process, so they are reset here
    // and again in the destructor.
    R::ResetClassValues();
    rsv = t->scene.CreateObject("RemoteSettingVariables")->AddComponent<RemoteSettingVariables>();
    rsv->remoteConfig = &remote;
  }
  ~Remote() { R::ResetClassValues(); }
  void Start() { t->Frame(1.0f / 60); }
};

std::vector<int> Values() {
  return {R::admob_order, R::unity_order,        R::ironsrc_order,      R::cb_order,
          R::free_upgrade_times, R::level_unlock_girlx5, R::level_unlock_mouse};
}

TEST(RemoteSettingVariables, FirstRunWithoutAConnectionGivesTheDefaults) {
  Remote r;
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0, 0, 30, 13, 11})) << "before start";
  r.Start();
  EXPECT_EQ(Values(), (std::vector<int>{3, 2, 4, 4, 30, 13, 11}));
  EXPECT_EQ(r.remote.updated.size(), 1u) << "nothing held yet: waits for an update";
  // Capture begins after start, so the lines found below come from the completed fetch and not
  // from the first application of the defaults.
  engine::LogCapture log;
  r.remote.Fetch({});
  EXPECT_EQ(Values(), (std::vector<int>{3, 2, 4, 4, 30, 13, 11}));
  for (const char* line : {"admob_order : 3", "unity_order : 2", "ironsrc_order : 4", "cb_order : 4",
                           "free_upgrade_times : 30", "level_unlock_girlx5 : 13", "level_unlock_mouse : 11"})
    EXPECT_TRUE(log.Has(line)) << line;
  EXPECT_LT(log.IndexOf("admob_order : 3"), log.IndexOf("level_unlock_mouse : 11"));
}

TEST(RemoteSettingVariables, AMissingKeyFallsBackToItsDefaultNotToTheEarlierValue) {
  Remote r;
  r.rsv->Default_free_upgrade_times = 25;
  r.Start();
  // A fetched 0 for admob_order counts as a value and must not turn into the default 3.
  r.remote.Fetch({{"admob_order", 0}, {"unity_order", 1}, {"ironsrc_order", 2}, {"cb_order", 2},
                  {"free_upgrade_times", 50}, {"level_unlock_girlx5", 9}, {"level_unlock_mouse", 7}});
  EXPECT_EQ(Values(), (std::vector<int>{0, 1, 2, 2, 50, 9, 7}));
  // Six keys are now missing: free_upgrade_times goes from 50 to the 25 set on the component, not
  // to the usual 30.
  r.remote.Fetch({{"admob_order", 6}});
  EXPECT_EQ(Values(), (std::vector<int>{6, 2, 4, 4, 25, 13, 11}));
  r.remote.Fetch({});  // a failed fetch completes with the values still held
  EXPECT_EQ(Values(), (std::vector<int>{6, 2, 4, 4, 25, 13, 11}));
}

TEST(RemoteSettingVariables, ValuesHeldFromAnEarlierRunApplyAtStartAndSubscriptionsOutliveTheComponent) {
  Remote r;
  r.remote.values = {{"cb_order", 1}};
  r.Start();
  // The one held key gives cb_order 1 instead of 4, and the rest take their defaults.
  EXPECT_EQ(Values(), (std::vector<int>{3, 2, 4, 1, 30, 13, 11}));
  EXPECT_TRUE(r.remote.updated.empty());
  // The component must not be used after this; the result is read through the static member.
  r.t->scene.Destroy(&r.rsv->gameObject());
  r.t->Frame(1.0f / 60);
  r.remote.Fetch({{"cb_order", 8}});  // still applied, and safely
  EXPECT_EQ(R::cb_order, 8);
}

}  // namespace
