// Remote configuration: key/values set on a server, kept on the device between
// runs, read by the game with a default for every key. Notifications run on the
// main thread only (from MainThreadQueue::Drain), in a later frame than the fetch.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace services {

// What a finished fetch reports.
struct RemoteConfigCompletion {
  bool fromServer = false;  // the values now held came from this fetch
  bool changed = false;     // they differ from the values held before it
  long responseCode = 0;    // the server's status; 0 when no answer came
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Main thread: the number of values held now.
  virtual size_t Count() const = 0;
  // Main thread: typed reads; `fallback` when the key is missing or holds another type.
  virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback) const = 0;
  virtual double GetDouble(const std::string& key, double fallback) const = 0;
  virtual bool GetBool(const std::string& key, bool fallback) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;

  // Main thread: called after each fetch that brought values, once they are held.
  // Subscriptions last as long as the service.
  virtual void OnUpdated(std::function<void()> handler) = 0;
  // Main thread: called after every fetch, successful or not, after OnUpdated.
  virtual void OnCompleted(std::function<void(const RemoteConfigCompletion&)> handler) = 0;
};

}  // namespace services
