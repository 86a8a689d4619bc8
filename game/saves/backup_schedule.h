// When the rolling backups are taken: after 1, 5, 20 and 60 minutes of play in a
// session and every hour after that, and at the first start after more than a day
// away (before the game has changed anything). Nothing is backed up before the core
// tutorial is done, since nothing is saved then either.
#pragma once
#include <vector>

#include "engine/scene/component.h"

namespace purrlox {

class SaveManager;

class BackupSchedule : public engine::Component {
 public:
  // Wired by its builder and checked when the component wakes.
  struct Parts {
    SaveManager* saves = nullptr;  // writes the backups
  };
  Parts parts;
  // Real seconds played with focus in this session.
  double playSeconds = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The session play times (seconds) of the first backups; then one every hour.
  static const std::vector<double>& Moments();
  // The next moment after `played` seconds.
  static double NextMoment(double played);

 private:
  double next = 0;
};

}  // namespace purrlox
