/*
 * Keeps one entry per source that is currently failing: Failed adds or updates it, Succeeded
 * erases it, and the queries only read the map.
 */
#include "engine/io/storage_status.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kFirstDelay = 1;
constexpr double kMaxDelay = 60;
}  // namespace

void StorageStatus::Failed(const std::string& source, const std::string& error, double now) {
  auto [it, first] = failing.try_emplace(source);
  State& s = it->second;
  if (first) Debug::LogError("cannot save the game (" + source + "): " + error + "; will retry");
  s.error = error;
  // The delay runs 1, 2, 4, 8, 16, 32, then 60, not 64. Success erases the entry, so a later
  // failure starts again at 1.
  s.delay = first ? kFirstDelay : std::min(kMaxDelay, s.delay * 2);
  s.retryAt = now + s.delay;
}

void StorageStatus::Succeeded(const std::string& source) {
  if (failing.erase(source)) Debug::Log("saving works again (" + source + ")");
}

bool StorageStatus::MayTry(const std::string& source, double now) const {
  auto it = failing.find(source);
  return it == failing.end() || now >= it->second.retryAt;
}

bool StorageStatus::Failing() const { return !failing.empty(); }

// First means first by source name, the map's order, not the earliest failure.
std::string StorageStatus::Problem() const { return failing.empty() ? "" : failing.begin()->second.error; }

}  // namespace engine
