/*
 * Keeps a list of subscribers per event type id and calls them in order. Removal only nulls an
 * entry's target; Compact erases the entry once no delivery is running on that channel, so the
 * indexes a running loop uses stay valid. Owner counts move together with the entries: Add raises
 * them and Drop lowers them.
 */
#include "engine/events/event_bus.h"

#include <algorithm>

namespace engine {

void EventBus::Add(size_t id, const void* target, const void* owner, ThunkFn thunk, std::shared_ptr<void> fn) {
  if (!target) return;
  if (id >= channels.size()) channels.resize(id + 1);
  if (!channels[id]) channels[id] = std::make_unique<Channel>();
  auto& entries = channels[id]->entries;
  // A removed entry has a null target and can't match, so a target dropped and added again
  // mid-delivery gets a new place at the end.
  for (auto& e : entries)
    if (e.target == target) return;
  entries.push_back(Entry{target, owner, thunk, std::move(fn)});
  ++owners[owner];
}

void EventBus::Drop(Entry& e) {
  auto it = owners.find(e.owner);
  if (it != owners.end() && --it->second == 0) owners.erase(it);
  e.target = nullptr;
}

void EventBus::Remove(size_t id, const void* target) {
  if (!target || id >= channels.size() || !channels[id]) return;
  Channel& c = *channels[id];
  for (auto& e : c.entries) {
    if (e.target == target) {
      Drop(e);
      c.dirty = true;
    }
  }
  if (c.depth == 0) Compact(c);
}

void EventBus::UnsubscribeOwner(const void* owner) {
  // Most owners (every destroyed component) subscribed to nothing.
  if (!owners.count(owner)) return;
  for (auto& ch : channels) {
    if (!ch) continue;
    for (auto& e : ch->entries) {
      if (e.target && e.owner == owner) {
        Drop(e);
        ch->dirty = true;
      }
    }
    if (ch->depth == 0 && ch->dirty) Compact(*ch);
  }
}

void EventBus::Deliver(Channel& c, const void* event) {
  ++c.depth;
  const size_t n = c.entries.size();
  for (size_t i = 0; i < n; ++i) {
    // Re-read each time: a handler may have grown the vector or removed entries.
    const Entry& e = c.entries[i];
    if (!e.target) continue;
    e.thunk(e.target, e.fn, event);
  }
  // When a handler raises the same type, depth goes 1, 2, 1, 0; only the outermost delivery
  // compacts.
  if (--c.depth == 0 && c.dirty) Compact(c);
}

void EventBus::Compact(Channel& c) {
  c.entries.erase(std::remove_if(c.entries.begin(), c.entries.end(), [](const Entry& e) { return !e.target; }),
                  c.entries.end());
  c.dirty = false;
}

}  // namespace engine
