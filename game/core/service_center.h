// The owner of the game's services (the data store first among them) and of the
// save points: focus loss, 0.5 s after focus returns, quit, the booster repair, and
// (after the core tutorial) every 30 s of play (the player may choose 10 s to 10 min)
// when something changed and at once
// after a purchase, a new cat level or a player level-up. It also counts the
// calendar days on which the game is played.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/type_slot.h"
#include "engine/scene/component.h"

namespace engine {
class SettingsStore;
}
#include "game/core/game_events.h"
#include "game/persistence/data_service.h"
#include "game/persistence/spot_data.h"

namespace purrlox {

// What the save point needs of the board; the spot manager provides it.
class IBoardSnapshot {
 public:
  virtual ~IBoardSnapshot() = default;
  // False while the board has no spot list yet (nothing is saved then).
  virtual bool HasSpotList() const = 0;
  // Appends one entry per spot holding a cat, in board order.
  virtual void AppendOccupiedSpots(std::vector<SpotData>& out) const = 0;
  // True once the saved cats have been placed on the board. Until then the board
  // shows less than the saved list holds, so a save keeps the list as loaded.
  virtual bool IsSavedBoardPlaced() const = 0;

  // The board of `e`: the first component on an active object that provides one
  // (there is one, the spot manager), or null. Found once and remembered while its
  // object lives and stays active, since the save points ask for it often.
  static IBoardSnapshot* Of(engine::Engine& e);
};

class ServiceCenter : public engine::Component,
                      public engine::EventListener<MMBuyCatEvent>,
                      public engine::EventListener<BuyBoosterEvent>,
                      public engine::EventListener<MMUnlockCatEvent>,
                      public engine::EventListener<MMLevelUpEvent> {
 public:
  // Seconds of play between two periodic saves: the default and the player's range.
  static constexpr int kAutosaveSeconds = 30;
  static constexpr int kMinAutosaveSeconds = 10;
  static constexpr int kMaxAutosaveSeconds = 600;

  // The interval stored under AutosaveSeconds, kept within the range; a missing or
  // foreign value gives the default.
  static int AutosaveSecondsIn(const engine::SettingsStore& settings);

  // The service center created last (in this engine context).
  static ServiceCenter* instance(engine::Engine& e);

  std::vector<std::shared_ptr<IGameService>> services;
  bool isReloadDataServer = false;
  // Set by the startup loader: the records read at this start hold progress.
  bool savedProgressOnDisk = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDisable() override;
  void Update() override;
  void OnMMEvent(const MMBuyCatEvent&) override { saveSoon = true; }
  void OnMMEvent(const BuyBoosterEvent&) override { saveSoon = true; }
  void OnMMEvent(const MMUnlockCatEvent&) override { saveSoon = true; }
  void OnMMEvent(const MMLevelUpEvent&) override { saveSoon = true; }

  // The first service that is a T, or null.
  template <typename T>
  T* GetService() const {
    // Asked many times a frame: each type's answer is kept while the list keeps its
    // size and storage and the service found is still alive.
    const size_t slot = engine::TypeSlot<T>();
    if (slot >= found.size()) found.resize(slot + 1);
    Found& f = found[slot];
    if (f.listSize != services.size() || f.list != services.data() || (f.service && f.owner.expired())) {
      f = {services.size(), services.data(), {}, nullptr};
      for (auto& s : services)
        if (auto* t = dynamic_cast<T*>(s.get())) {
          f.owner = s;
          f.service = t;
          break;
        }
    }
    return static_cast<T*>(f.service);
  }

  // Reads the stored autosave interval again (after the player changed it, or a
  // loaded game brought its own); it applies from the next frame.
  void ReadAutosaveInterval();
  int AutosaveSeconds() const { return autosaveSeconds; }

  void InitServices();
  // Writes every saved record (after rebuilding the board list from the spots, once
  // the saved board is placed). A failure is reported through the engine's storage
  // status and retried later; true when everything was written.
  bool Save();
  // The same, but only the records that differ from what was last written, on a
  // thread of its own (the frame goes on; the outcome is reported a frame or so
  // later), and not while a failed save waits for its back-off.
  bool SaveIfChanged();
  // True when the last save could not write everything.
  bool LastSaveFailed() const { return lastSaveFailed; }
  // True when quitting may start the game over: the core tutorial is not done and
  // no record read at this start holds progress. The tutorial's reset on an early
  // quit relies on this, so a lost settings store never costs a saved game.
  bool MayStartOver() const;
  engine::Routine DelaySave();
  // Repairs booster levels that do not match the boosters bought, then saves.
  void CheckToFixBoosterLevel();
  // Erases the whole settings store.
  void ResetGame();
  // Partial in-memory reset for a player who quits early in the tutorial.
  void DeleteData();

 private:
  bool TutorialDone() const;
  bool WriteRecords(bool onlyIfChanged);
  void Report(const engine::Result<void>& r);
  int sceneLoadedToken = 0;
  double playSinceSave = 0;
  int autosaveSeconds = kAutosaveSeconds;
  bool saveSoon = false;
  bool lastSaveFailed = false;
  // GetService's answers: each type's service as found in the list of that size and storage.
  struct Found {
    size_t listSize = ~size_t{0};
    const void* list = nullptr;
    std::weak_ptr<IGameService> owner;
    void* service = nullptr;
  };
  mutable std::vector<Found> found;  // by TypeSlot
};

// Any component reaches its own context's data store as GetService<DataService>(*this).
template <typename T>
T* GetService(const engine::Component& c) {
  ServiceCenter* sc = ServiceCenter::instance(c.engine());
  return sc ? sc->GetService<T>() : nullptr;
}

}  // namespace purrlox
