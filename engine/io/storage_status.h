// How the game's writes are faring. A full or read-only disk must not spam the log
// or retry every frame: each writer ("settings", "records", ...) reports its
// outcomes here, the first failure is logged once with a clear message, retries wait
// a growing delay, and the window can show a notice while anything is failing.
#pragma once
#include <map>
#include <string>

namespace engine {

class StorageStatus {
 public:
  // A failed write of `source` at `now` (seconds of real time): logged the first
  // time, and the next try of that source waits 1 s, then 2, 4 ... up to 60 s.
  void Failed(const std::string& source, const std::string& error, double now);
  // A write of `source` worked (a recovery is logged once).
  void Succeeded(const std::string& source);
  // False while `source` waits for its back-off to pass.
  bool MayTry(const std::string& source, double now) const;
  // True while the last write of any source failed.
  bool Failing() const;
  // The first failing source's error ("" when nothing fails).
  std::string Problem() const;

 private:
  struct State {
    std::string error;
    double retryAt = 0;
    double delay = 0;
  };
  std::map<std::string, State> failing;
};

}  // namespace engine
