// The player's statistics: play time, merges, eggs opened, gold earned (in total and
// this session), baskets collected, videos watched, the best cat and when it was
// reached; days played come from the day counter. All but the session's gold live
// in the settings store, so they travel with exports and backups. The counters
// change many times a minute late in the game, so they gather in memory and reach
// the store as often as the autosave runs, at focus loss, quit and before a save is captured,
// rather than rewriting the store's file at the end of each frame that counted.
#pragma once
#include <string>
#include <vector>

#include "engine/events/event_bus.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class Text;
}

namespace purrlox {

class PlayStatistics : public engine::Component,
                       public engine::EventListener<MMFinishMergeCatEvent>,
                       public engine::EventListener<MMOpenEggEvent>,
                       public engine::EventListener<MMGoldChangeEvent>,
                       public engine::EventListener<CollectFishEvent>,
                       public engine::EventListener<WatchAdsEvent>,
                       public engine::EventListener<MMUnlockCatEvent> {
 public:
  engine::Text* statisticsText = nullptr;  // the popup's text, refreshed while it shows

  double sessionGold = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  void OnMMEvent(const MMFinishMergeCatEvent&) override;
  void OnMMEvent(const MMOpenEggEvent&) override;
  void OnMMEvent(const MMGoldChangeEvent& e) override;
  void OnMMEvent(const CollectFishEvent&) override;
  void OnMMEvent(const WatchAdsEvent&) override;
  void OnMMEvent(const MMUnlockCatEvent& e) override;

  long long PlaySeconds() const;
  double TotalGold() const;
  // A counter as it stands, with what has not reached the store yet.
  int Counted(const char* key) const;
  // Writes what was counted since the last time into the settings store.
  void Flush();
  // The popup's lines, "label: value".
  std::vector<std::pair<std::string, std::string>> Lines() const;
  void Refresh();

 private:
  struct Pending {
    const char* key;
    int count;
  };
  void Count(const char* key);
  double lastGold = -1;
  double unsavedPlay = 0;
  double unsavedGold = 0;
  double flushIn = 0;
  double refreshIn = 0;
  std::vector<Pending> pending;
};

// "2 d 05 h", "3 h 05 min", "12 min 40 s", "45 s".
std::string FormatDuration(long long seconds);

}  // namespace purrlox
