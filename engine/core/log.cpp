/*
 * Passes each message through one function, which holds a process-wide mutex while it calls the
 * installed sink or, when none is set, prints to standard error. A capture installs its own sink
 * when built and puts the previous one back when destroyed, so nested captures must end in reverse
 * order. The captured lines sit in a shared state with a mutex of its own, which the sink and the
 * queries both take.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Built on first call, so logging from another file's static initialiser finds a ready mutex.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}
std::atomic<bool> showDebug{false};
void Write(LogLevel level, std::string_view message) {
  std::lock_guard<std::mutex> lock(LogMutex());
  // The sink runs with the log mutex held, and that mutex is not recursive, so a sink must not log
  // or call SetSink.
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  if (level == LogLevel::Debug && !showDebug) return;
  const char* tag = level == LogLevel::Debug     ? "debug: "
                    : level == LogLevel::Info    ? ""
                    : level == LogLevel::Warning ? "warning: "
                                                 : "error: ";
  // A string_view need not end in a null character, so the precision bounds the read.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
}
}  // namespace

namespace Debug {
void Log(std::string_view message) { Write(LogLevel::Info, message); }
void LogDebug(std::string_view message) { Write(LogLevel::Debug, message); }
void SetShowDebug(bool show) { showDebug = show; }
void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Write(LogLevel::Error, message); }
LogSink SetSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(LogMutex());
  LogSink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}
}  // namespace Debug

struct LogCapture::State {
  std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : state(std::make_shared<State>()) {
  // The sink shares ownership of the state and never touches the capture itself, so a copy of it
  // can outlive the capture.
  auto s = state;
  previous = Debug::SetSink([s](LogLevel, std::string_view line) {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->lines.emplace_back(line);
  });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous)); }

bool LogCapture::Has(std::string_view line) const { return IndexOf(line) >= 0; }

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard<std::mutex> lock(state->mutex);
  for (const auto& l : state->lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::IndexOf(std::string_view line) const {
  std::lock_guard<std::mutex> lock(state->mutex);
  for (size_t i = 0; i < state->lines.size(); ++i)
    if (state->lines[i] == line) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(state->mutex);
  return state->lines;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(state->mutex);
  state->lines.clear();
}

}  // namespace engine
