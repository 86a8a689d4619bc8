// A multicast list of callbacks (the cat's and spot's notifications). Calling an
// empty list does nothing; listeners may be added or the list cleared while it runs.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace purrlox {

template <typename... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  // Adds `fn` under `owner` (any stable address) so the owner can remove it later.
  void Add(const void* owner, Fn fn) { items.push_back({owner, std::move(fn)}); }
  void Remove(const void* owner) {
    for (auto& i : items)
      if (i.owner == owner) i.fn = nullptr;
  }
  void Clear() { items.clear(); }
  bool Empty() const {
    for (auto& i : items)
      if (i.fn) return false;
    return true;
  }
  void operator()(Args... args) {
    auto copy = items;
    for (auto& i : copy)
      if (i.fn) i.fn(args...);
  }

 private:
  struct Item {
    const void* owner;
    Fn fn;
  };
  std::vector<Item> items;
};

}  // namespace purrlox
