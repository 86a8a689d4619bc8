// Provider B on the desktop: our own sponsor break. A show opens a full-screen break
// with one card (a cat tip or a feature of the game) and a 5-second countdown that
// runs on game time; then the close button appears. Closed after the countdown the
// break reports finished, closed before it skipped. Headless there is nobody to
// press the button, so the break closes itself when the countdown ends.
// It lives on the main thread: the game calls Tick every frame, the window draws it
// from the state below, and results are delivered in a later frame like any kit's.
#pragma once
#include <functional>
#include <string>

#include "engine/core/main_thread_queue.h"
#include "services/ads/placement_ads.h"
#include "services/main_thread_notifier.h"
#include "services/service_settings.h"

namespace services {

// Who ends a break whose countdown has run out.
enum class BreakClosing { ByPlayer, ByItself };

class SponsorBreak final : public PlacementAds {
 public:
  static constexpr double kBreakSeconds = 5;
  static constexpr int kCardCount = 4;

  SponsorBreak(engine::MainThreadQueue& queue, const AdProviderSettings& settings, BreakClosing closing);

  bool IsSupported() const override;
  bool IsInitialized() const override;
  void Initialize(const std::string& gameId, PlacementTestMode testMode) override;
  // Ready when switched on, initialised, with fill, and no break is showing.
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, std::function<void(PlacementShowResult)> onResult) override;

  // Advances a showing break by `dt` seconds of game time.
  void Tick(double dt);
  // The player's close (the button, or leaving the break early): finished when the
  // countdown has run out, skipped before. Does nothing when no break is showing.
  void Close();

  bool IsShowing() const { return showing; }
  // Whole seconds left on the countdown, as shown on screen (5 .. 1, then 0).
  int Countdown() const;
  // Seconds of the break watched so far.
  double Elapsed() const { return elapsed; }
  // The card of the current (or last) break, 0 .. kCardCount-1.
  int CardIndex() const { return card; }
  // The text key of that card: "sponsorBreakCard1" .. "sponsorBreakCard4".
  std::string CardTextKey() const;
  bool CloseButtonVisible() const { return showing && CountdownDone(); }

  // Test set-up: ready shows normally, empty makes the placement not ready, fail and
  // skip end every show at once as failed or skipped.
  void SetTestMode(AdTestMode mode);

 private:
  bool CountdownDone() const;
  void Finish(PlacementShowResult result);
  void Deliver(std::function<void(PlacementShowResult)> handler, PlacementShowResult result);

  AdProviderSettings settings;
  BreakClosing closing;
  bool initialised = false;
  bool showing = false;
  double elapsed = 0;
  int card = 0;
  int nextCard = 0;
  std::function<void(PlacementShowResult)> pending;
  MainThreadNotifier notifier;
};

}  // namespace services
