// The game's log: one line per call, to standard error by default (debug lines
// only when asked for). Tests and the
// driver can redirect it; the sink is process-wide, like any engine's console.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Debug {
// Writes one line. Thread-safe.
void Log(std::string_view message);
// A line for developers: written to standard error only with SetShowDebug(true);
// sinks and captures always get it.
void LogDebug(std::string_view message);
// Whether the standard-error log shows debug lines (off by default).
void SetShowDebug(bool show);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
// Replaces the sink; returns the previous one. Passing nullptr restores stderr.
LogSink SetSink(LogSink sink);
}  // namespace Debug

// Collects log lines while alive (tests use it to check the fixed phrases).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // True when some line equals `line` exactly.
  bool Has(std::string_view line) const;
  // True when some line contains `part`.
  bool Contains(std::string_view part) const;
  // Index of the first line equal to `line`, or -1.
  int IndexOf(std::string_view line) const;
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  struct State;
  std::shared_ptr<State> state;
  LogSink previous;
};

}  // namespace engine
