// The owner of the game's services (the data store first among them) and of the
// save points: focus loss, 0.5 s after focus returns, quit, and the booster repair.
// It also counts the calendar days on which the game is played.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/component.h"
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
};

class ServiceCenter : public engine::Component {
 public:
  // The service center created last (in this engine context).
  static ServiceCenter* instance();

  std::vector<std::shared_ptr<IGameService>> services;
  bool isReloadDataServer = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  // The first service that is a T, or null.
  template <typename T>
  T* GetService() const {
    for (auto& s : services)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  void InitServices();
  // Writes every saved record (after rebuilding the board list from the spots).
  void Save();
  engine::Routine DelaySave();
  // Repairs booster levels that do not match the boosters bought, then saves.
  void CheckToFixBoosterLevel();
  // Erases the whole settings store.
  void ResetGame();
  // Partial in-memory reset for a player who quits early in the tutorial.
  void DeleteData();

 private:
  bool TutorialDone() const;
  int sceneLoadedToken = 0;
};

// Any component reaches the data store as GetService<DataService>(*this).
template <typename T>
T* GetService(const engine::Component&) {
  ServiceCenter* sc = ServiceCenter::instance();
  return sc ? sc->GetService<T>() : nullptr;
}

}  // namespace purrlox
