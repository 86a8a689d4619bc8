/*
 * Fetches a flat set of settings on a worker thread and serves them with typed getters on the main
 * thread. Fetch queues FetchOnWorker, which reads the source, parses it and writes the cache file;
 * the result then travels through the notifier to Apply, which replaces the held values and calls
 * the handlers. The values themselves are touched only on the main thread, so they need no lock.
 * The worker shares just the atomic cancel flag and the count of fetches in flight, which
 * flightMutex guards.
 */
#include "services/cached_remote_config.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "services/http.h"

namespace services {
namespace {

using Json = nlohmann::json;

// Keeps the plain values of a fetched object; nested objects and lists are not settings.
Json PlainValues(const Json& object) {
  Json out = Json::object();
  for (auto it = object.begin(); it != object.end(); ++it)
    if (it->is_string() || it->is_number() || it->is_boolean()) out[it.key()] = *it;
  return out;
}

// Accepts the text only if the whole of it is a base 10 number: "42" gives 42, "42x" fails at the
// x. strtoll reports overflow through errno but never clears it, hence the reset before the call.
bool ParseLong(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

// The finite check refuses "nan" and "inf", and also "1e999", which strtod turns into infinity.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

}  // namespace

CachedRemoteConfig::CachedRemoteConfig(const engine::DataFolder& f, engine::MainThreadQueue& queue,
                                       std::string s, double timeout)
    : folder(f), source(std::move(s)), timeoutSeconds(timeout), notifier(queue) {
  if (source.empty() || !folder.Exists(kCacheFile)) return;
  auto text = folder.ReadText(kCacheFile);
  // With exceptions off, malformed text parses to a discarded value, which fails the is_object
  // check below just as the null of a failed read does.
  Json kept = text ? Json::parse(text.value(), nullptr, false) : Json();
  if (!kept.is_object() || !kept.contains("values") || !kept["values"].is_object()) {
    engine::Debug::LogWarning("Remote config: kept values unreadable, ignored");
    return;
  }
  // Values kept from a different source are ignored, so changing the source starts from the
  // defaults.
  if (kept.value("source", "") == source) values = PlainValues(kept["values"]);
}

CachedRemoteConfig::~CachedRemoteConfig() { Shutdown(); }

void CachedRemoteConfig::Shutdown() {
  shutDown = true;
  // Raised before the join, so that a running HTTP request stops early instead of holding Stop
  // until its time-out.
  cancel.store(true);
  worker.Stop();
}

void CachedRemoteConfig::Fetch() {
  if (shutDown) return;
  {
    // Counted before the task is posted; otherwise a WaitForFetch right after this call could see
    // zero and return too soon.
    std::lock_guard<std::mutex> lock(flightMutex);
    ++inFlight;
  }
  worker.Post([this] {
    Fetched fetched = FetchOnWorker();
    // Queued before the count drops, so once WaitForFetch returns, Apply is already waiting in the
    // main thread's queue. It has not necessarily run, so the getters may still give the old
    // values.
    notifier.Post([this, f = std::move(fetched)]() mutable { Apply(std::move(f)); });
    {
      std::lock_guard<std::mutex> lock(flightMutex);
      --inFlight;
    }
    flightDone.notify_all();
  });
}

void CachedRemoteConfig::WaitForFetch() {
  std::unique_lock<std::mutex> lock(flightMutex);
  // One limit covers all the fetches in flight together, not each in turn: with a time-out of 4
  // seconds the wait is cut off after 5.
  const auto limit = std::chrono::duration<double>(timeoutSeconds + 1);
  if (flightDone.wait_for(lock, limit, [this] { return inFlight == 0; })) return;
  engine::Debug::LogWarning("Remote config: fetch past its time limit, cancelled");
  cancel.store(true);
  flightDone.wait(lock, [this] { return inFlight == 0; });
  // Lowered only once nothing is in flight, so that later fetches can run. After a shutdown it
  // stays raised.
  if (!shutDown) cancel.store(false);
}

CachedRemoteConfig::Fetched CachedRemoteConfig::FetchOnWorker() const {
  Fetched result;
  // Not ok and with code 0: Apply keeps the held values and calls only the completed handlers.
  if (source.empty()) return result;
  std::string body;
  if (IsHttpUrl(source)) {
    auto answer = HttpGet(HttpRequest{source, timeoutSeconds, &cancel});
    if (!answer) {
      engine::Debug::LogWarning("Remote config: fetch failed: " + answer.error());
      return result;
    }
    result.responseCode = answer.value().status;
    if (result.responseCode < 200 || result.responseCode > 299) {
      engine::Debug::LogWarning("Remote config: server answered " + std::to_string(result.responseCode));
      return result;
    }
    body = std::move(answer.value().body);
  } else {
    // Only a plain file of bounded size: a device or a pipe could be read forever.
    std::error_code ec;
    // A path that does not exist passes this check and the size check, and is left to ReadFile.
    if (std::filesystem::exists(source, ec) && !std::filesystem::is_regular_file(source, ec)) {
      engine::Debug::LogWarning("Remote config: " + source + " is not a plain file, not read");
      return result;
    }
    const auto size = std::filesystem::file_size(source, ec);
    if (!ec && size > kMaxFileBytes) {
      engine::Debug::LogWarning("Remote config: " + source + " is larger than " + std::to_string(kMaxFileBytes) +
                                " bytes, not read");
      return result;
    }
    auto text = engine::ReadFile(source);
    if (!text) {
      engine::Debug::LogWarning("Remote config: " + text.error());
      return result;
    }
    body = std::move(text.value());
  }
  Json parsed = Json::parse(body, nullptr, false);
  if (!parsed.is_object()) {
    engine::Debug::LogWarning("Remote config: answer is not a JSON object");
    return result;
  }
  result.ok = true;
  result.values = PlainValues(parsed);
  // The source is stored beside the values so that the constructor can tell whether they belong to
  // it. A failed write costs only the cache; the fetch still succeeds.
  Json kept = {{"source", source}, {"values", result.values}};
  auto written = folder.WriteText(kCacheFile, kept.dump(2) + "\n");
  if (!written) engine::Debug::LogWarning("Remote config: cannot keep values: " + written.error());
  return result;
}

void CachedRemoteConfig::Apply(Fetched fetched) {
  RemoteConfigCompletion completion;
  completion.responseCode = fetched.responseCode;
  if (fetched.ok) {
    completion.fromServer = true;
    // Compared before the move below empties the fetched values. The updated handlers run after
    // any successful fetch, even when nothing changed.
    completion.changed = fetched.values != values;
    values = std::move(fetched.values);
    engine::Debug::Log("Remote config: " + std::to_string(values.size()) + " values fetched");
    // Walks by index and calls a copy because a handler may register another one, which can
    // reallocate the vector. One added this way is called in the same pass.
    for (size_t i = 0; i < updatedHandlers.size(); ++i) {
      auto handler = updatedHandlers[i];
      handler();
    }
  }
  for (size_t i = 0; i < completedHandlers.size(); ++i) {
    auto handler = completedHandlers[i];
    handler(completion);
  }
}

// The pointer leads into the held values and is valid only until Apply replaces them, so the
// getters use it at once and never keep it.
const Json* CachedRemoteConfig::Find(const std::string& key) const {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

size_t CachedRemoteConfig::Count() const { return values.size(); }

std::int32_t CachedRemoteConfig::GetInt(const std::string& key, std::int32_t fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  long long n = 0;
  if (v->is_number_integer()) {
    // Checked while still unsigned: 18446744073709551615 would become -1 as a long long and pass
    // the range check at the end.
    if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX))
      return fallback;
    n = v->get<long long>();
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. 3.0 gives 3, while 3.5 gives the fallback.
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return fallback;
    n = static_cast<long long>(d);
  } else if (!v->is_string() || !ParseLong(v->get<std::string>(), n)) {
    return fallback;
  }
  if (n < INT32_MIN || n > INT32_MAX) return fallback;
  return static_cast<std::int32_t>(n);
}

double CachedRemoteConfig::GetDouble(const std::string& key, double fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (v->is_number()) return v->get<double>();
  double d = 0;
  if (v->is_string() && ParseDouble(v->get<std::string>(), d)) return d;
  return fallback;
}

bool CachedRemoteConfig::GetBool(const std::string& key, bool fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number_integer()) {
    const long long n = v->get<long long>();
    // Only 0 and 1 count as booleans; 2 gives the fallback, and so does the float 1.0, which never
    // enters this branch.
    return n == 0 || n == 1 ? n == 1 : fallback;
  }
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  return fallback;
}

std::string CachedRemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
  const Json* v = Find(key);
  if (!v) return fallback;
  // Other values come back as their JSON text, so true gives "true" and 5 gives "5".
  return v->is_string() ? v->get<std::string>() : v->dump();
}

void CachedRemoteConfig::OnUpdated(std::function<void()> handler) { updatedHandlers.push_back(std::move(handler)); }

void CachedRemoteConfig::OnCompleted(std::function<void(const RemoteConfigCompletion&)> handler) {
  completedHandlers.push_back(std::move(handler));
}

}  // namespace services
