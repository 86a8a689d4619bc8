#include "services/ads/simulated_kit.h"

namespace services {

SimulatedKit::SimulatedKit(engine::MainThreadQueue& queue, const AdProviderSettings& s)
    : settings(s), notifier(queue) {}

AdProviderSettings SimulatedKit::Settings() const {
  std::lock_guard<std::mutex> lock(mutex);
  return settings;
}

void SimulatedKit::SetTestMode(AdTestMode mode) {
  std::lock_guard<std::mutex> lock(mutex);
  settings.enabled = true;
  settings.fill = FillOf(mode);
  settings.outcome = OutcomeOf(mode);
}

bool SimulatedKit::HasFill() const {
  std::lock_guard<std::mutex> lock(mutex);
  return settings.enabled && settings.fill == AdFill::Ready;
}

void SimulatedKit::Later(std::function<void()> task, double delaySeconds) { worker.Post(std::move(task), delaySeconds); }

void SimulatedKit::Notify(std::function<void()> notification) { notifier.Post(std::move(notification)); }

void SimulatedKit::Stop() { worker.Stop(); }

}  // namespace services
