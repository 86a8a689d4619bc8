/*
 * Runs the break as a small state machine on the main thread: Show starts it and stores the result
 * handler, Tick adds up the time, and Tick or Close ends it through Finish. Every result goes
 * through Deliver, which posts it, so no handler runs inside the call that caused it.
 */
#include "services/ads/sponsor_break.h"

#include <cmath>

namespace services {
namespace {
// Frame steps summed over 5 s fall a hair short of 5; this keeps the last frame in.
constexpr double kTimeSlack = 1e-9;
}  // namespace

SponsorBreak::SponsorBreak(engine::MainThreadQueue& queue, const AdProviderSettings& s, BreakClosing c)
    : settings(s), closing(c), notifier(queue) {}

bool SponsorBreak::IsSupported() const { return true; }

bool SponsorBreak::IsInitialized() const { return initialised; }

// Only the game id counts; an empty one leaves the placement not ready.
void SponsorBreak::Initialize(const std::string& gameId, PlacementTestMode) { initialised = !gameId.empty(); }

bool SponsorBreak::IsReady(const std::string& placementId) const {
  return placementId == kRewardedVideoPlacement && initialised && settings.enabled &&
         settings.fill == AdFill::Ready && !showing;
}

void SponsorBreak::Show(const std::string& placementId, std::function<void(PlacementShowResult)> onResult) {
  if (!IsReady(placementId)) {
    Deliver(std::move(onResult), PlacementShowResult::Failed);
    return;
  }
  card = nextCard;
  // Cards go round in order, 0, 1, 2, 3, then 0 again. A show that ends at once as failed or
  // skipped uses up a card too, but one refused as not ready does not.
  nextCard = (nextCard + 1) % kCardCount;
  if (settings.outcome != AdOutcome::Complete) {
    Deliver(std::move(onResult),
            settings.outcome == AdOutcome::Fail ? PlacementShowResult::Failed : PlacementShowResult::Skipped);
    return;
  }
  showing = true;
  elapsed = 0;
  pending = std::move(onResult);
}

void SponsorBreak::Tick(double dt) {
  if (!showing || dt <= 0) return;
  elapsed += dt;
  // With ByPlayer the time runs on past the countdown until Close is called.
  if (closing == BreakClosing::ByItself && CountdownDone()) Finish(PlacementShowResult::Finished);
}

void SponsorBreak::Close() {
  if (!showing) return;
  Finish(CountdownDone() ? PlacementShowResult::Finished : PlacementShowResult::Skipped);
}

int SponsorBreak::Countdown() const {
  if (!showing || CountdownDone()) return 0;
  // Rounded up, so 0.5 s elapsed shows 5 and 4.2 s shows 1. Without the slack, a sum just short of
  // 1 s would still show 5 instead of 4.
  return static_cast<int>(std::ceil(kBreakSeconds - elapsed - kTimeSlack));
}

std::string SponsorBreak::CardTextKey() const { return "sponsorBreakCard" + std::to_string(card + 1); }

void SponsorBreak::SetTestMode(AdTestMode mode) {
  settings.enabled = true;
  settings.fill = FillOf(mode);
  settings.outcome = OutcomeOf(mode);
}

bool SponsorBreak::CountdownDone() const { return elapsed + kTimeSlack >= kBreakSeconds; }

void SponsorBreak::Finish(PlacementShowResult result) {
  showing = false;
  Deliver(std::move(pending), result);
  // A moved-from function has an unspecified value, so it is emptied explicitly.
  pending = nullptr;
}

void SponsorBreak::Deliver(std::function<void(PlacementShowResult)> handler, PlacementShowResult result) {
  if (!handler) return;
  notifier.Post([h = std::move(handler), result] { h(result); });
}

}  // namespace services
