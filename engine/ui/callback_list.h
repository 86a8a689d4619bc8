// A list of listeners for one kind of notification (a button's clicks, a
// slider's value, a cat's level change). A listener is known by the id Add
// returns, or by an owner (any stable address) that removes all of its own at
// once. Listeners may add or remove listeners, or clear the list, while it is
// being invoked: an invocation calls the listeners that were present when it
// began and are still present when their turn comes.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class CallbackList {
 public:
  using Id = unsigned;
  using Fn = std::function<void(Args...)>;

  // Adds `fn`; returns an id for RemoveListener.
  Id AddListener(Fn fn) { return Add(nullptr, std::move(fn)); }
  // Adds `fn` under `owner`, so that Remove(owner) takes it away again.
  Id Add(const void* owner, Fn fn) {
    entries.push_back(std::make_shared<Entry>(Entry{++lastId, owner, std::move(fn), false}));
    return lastId;
  }
  void RemoveListener(Id id) {
    RemoveWhere([id](const Entry& e) { return e.id == id; });
  }
  // Removes every listener added under `owner`.
  void Remove(const void* owner) {
    if (owner) RemoveWhere([owner](const Entry& e) { return e.owner == owner; });
  }
  void RemoveAllListeners() {
    RemoveWhere([](const Entry&) { return true; });
  }
  void Clear() { RemoveAllListeners(); }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries) n += !e->removed;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  // Calls every listener in the order they were added. It allocates nothing and
  // holds each entry by a plain pointer: while any invocation runs, a removed entry
  // is only marked and stays in the list, and an added one may move the vector but
  // not the entries it points to, so the running listener stays alive.
  void Invoke(Args... args) {
    if (entries.empty()) return;
    ++depth;
    const size_t n = entries.size();
    for (size_t i = 0; i < n && i < entries.size(); ++i) {
      Entry* e = entries[i].get();
      if (!e->removed) e->fn(args...);
    }
    if (--depth == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    const void* owner;
    Fn fn;
    bool removed;
  };
  // While an invocation runs, removed entries are only marked (its indices stay
  // valid); they leave the list when the outermost invocation ends.
  template <typename Pred>
  void RemoveWhere(Pred pred) {
    for (auto& e : entries)
      if (!e->removed && pred(*e)) e->removed = true;
    if (depth == 0) Compact();
  }
  void Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < entries.size(); ++i)
      if (!entries[i]->removed) entries[kept++] = std::move(entries[i]);
    entries.resize(kept);
  }
  std::vector<std::shared_ptr<Entry>> entries;
  Id lastId = 0;
  int depth = 0;
};

}  // namespace engine
