#include "game/social/service_access.h"

#include <map>
#include <mutex>

namespace purrlox {

namespace {
std::mutex& HubMutex() {
  static std::mutex m;
  return m;
}
// Keyed by engine context; an entry lives only while its owner keeps it registered.
std::map<const engine::Engine*, services::ServiceHub*>& Hubs() {
  static std::map<const engine::Engine*, services::ServiceHub*> hubs;
  return hubs;
}
}  // namespace

void SetServiceHub(engine::Engine& engine, services::ServiceHub* hub) {
  std::lock_guard<std::mutex> lock(HubMutex());
  if (hub)
    Hubs()[&engine] = hub;
  else
    Hubs().erase(&engine);
}

services::ServiceHub* GetServiceHub(engine::Engine& engine) {
  std::lock_guard<std::mutex> lock(HubMutex());
  auto it = Hubs().find(&engine);
  return it == Hubs().end() ? nullptr : it->second;
}

}  // namespace purrlox
