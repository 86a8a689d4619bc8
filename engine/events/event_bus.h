// The typed publish/subscribe bus. Events are plain value structs addressed by type.
// Raise delivers synchronously to every subscriber of that type, in subscription
// order, before it returns. Handlers may raise (nested delivery happens at once),
// subscribe or unsubscribe during delivery: a subscriber removed during a delivery
// gets nothing more from it; one added during a delivery gets the next raise.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/type_slot.h"

namespace engine {

// Implemented by anything that handles events of type E.
template <typename E>
class EventListener {
 public:
  virtual ~EventListener() = default;
  virtual void OnMMEvent(const E& event) = 0;
};

class EventBus {
 public:
  EventBus() = default;
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Adds `listener` at the end of E's subscribers; a listener already subscribed stays where it is.
  template <typename E>
  void Subscribe(EventListener<E>* listener, const void* owner = nullptr) {
    Add(TypeSlot<E>(), listener, owner ? owner : listener, &Thunk<E>, nullptr);
  }
  template <typename E>
  void Unsubscribe(EventListener<E>* listener) {
    Remove(TypeSlot<E>(), listener);
  }
  // Subscribes a function under an owner key (any stable address); Unsubscribe<E>(owner) removes it.
  template <typename E>
  void Subscribe(const void* owner, std::function<void(const E&)> fn) {
    auto holder = std::make_shared<std::function<void(const E&)>>(std::move(fn));
    Add(TypeSlot<E>(), owner, owner, &FnThunk<E>, holder);
  }
  template <typename E>
  void Unsubscribe(const void* owner) {
    Remove(TypeSlot<E>(), owner);
  }

  // Removes every subscription made under `owner`, of every type.
  void UnsubscribeOwner(const void* owner);

  // Delivers `event` to every current subscriber of E.
  template <typename E>
  void Raise(const E& event) {
    size_t id = TypeSlot<E>();
    if (id >= channels.size() || !channels[id]) return;
    Deliver(*channels[id], &event);
  }

  template <typename E>
  size_t SubscriberCount() const {
    size_t id = TypeSlot<E>();
    if (id >= channels.size() || !channels[id]) return 0;
    size_t n = 0;
    for (auto& e : channels[id]->entries) n += e.target != nullptr;
    return n;
  }

 private:
  using ThunkFn = void (*)(const void* target, const std::shared_ptr<void>& fn, const void* event);
  struct Entry {
    const void* target;  // what is called; null once removed
    const void* owner;   // key for bulk removal
    ThunkFn thunk;
    std::shared_ptr<void> fn;
  };
  struct Channel {
    std::vector<Entry> entries;
    int depth = 0;
    bool dirty = false;
  };

  template <typename E>
  static void Thunk(const void* owner, const std::shared_ptr<void>&, const void* event) {
    const_cast<EventListener<E>*>(static_cast<const EventListener<E>*>(owner))->OnMMEvent(*static_cast<const E*>(event));
  }
  template <typename E>
  static void FnThunk(const void*, const std::shared_ptr<void>& fn, const void* event) {
    auto f = std::static_pointer_cast<std::function<void(const E&)>>(fn);  // kept alive during the call
    (*f)(*static_cast<const E*>(event));
  }

  void Add(size_t id, const void* target, const void* owner, ThunkFn thunk, std::shared_ptr<void> fn);
  void Remove(size_t id, const void* target);
  // Marks `e` removed and takes it off its owner's count.
  void Drop(Entry& e);
  void Deliver(Channel& channel, const void* event);
  static void Compact(Channel& channel);

  std::vector<std::unique_ptr<Channel>> channels;
  // How many live subscriptions each owner has, so that removing an owner with none costs nothing.
  std::unordered_map<const void*, size_t> owners;
};

}  // namespace engine
