// A list of listeners for one kind of notification (a button's clicks, a
// slider's value, an animation's completion). Listeners may add or remove
// listeners, or clear the list, while it is being invoked: an invocation calls
// the listeners that were present when it began and are still present.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class CallbackList {
 public:
  using Id = unsigned;

  // Adds `fn`; returns an id for RemoveListener.
  Id AddListener(std::function<void(Args...)> fn) {
    entries.push_back({++lastId, std::move(fn)});
    return lastId;
  }
  void RemoveListener(Id id) {
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (it->id == id) {
        entries.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { entries.clear(); }
  size_t Count() const { return entries.size(); }

  // Calls every listener in the order they were added.
  void Invoke(Args... args) {
    if (entries.empty()) return;
    std::vector<Entry> snapshot = entries;
    for (auto& e : snapshot)
      if (Contains(e.id)) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> fn;
  };
  bool Contains(Id id) const {
    for (auto& e : entries)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> entries;
  Id lastId = 0;
};

}  // namespace engine
