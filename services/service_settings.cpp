/*
 * Turns the services' settings into JSON and back, and checks them on the way in. FromJson starts
 * from the defaults, lets Reader overwrite the keys that are present, then checks the values;
 * loading a file and applying an override both go through it. An override edits the output of
 * ToJson and reads the whole set back, so a new setting must be added to both ToJson and FromJson
 * under the same key, or the next override would reset it to its default.
 */
#include "services/service_settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "services/cached_remote_config.h"
#include "services/http.h"

namespace services {
namespace {

using Json = nlohmann::json;

// These names must match the texts Reader::Fill accepts, or a written file would not load again.
const char* FillName(AdFill f) { return f == AdFill::Ready ? "ready" : "empty"; }

const char* OutcomeName(AdOutcome o) {
  return o == AdOutcome::Complete ? "complete" : o == AdOutcome::Skip ? "skip" : "fail";
}

// Reads the members of one JSON object; the first problem is kept and named.
class Reader {
 public:
  Reader(const Json& object, std::string path, std::string& problem)
      : object(object), path(std::move(path)), problem(problem) {
    // Null passes because it stands for an absent object. The message uses the member path, as the
    // parameter has already been moved from.
    if (!object.is_null() && !object.is_object() && problem.empty()) problem = this->path + ": expected an object";
  }

  // Extends the path for messages: child "A" of "ads" reports as "ads.A". Both branches yield
  // references, so the child looks into the caller's JSON, which must outlive it.
  Reader Child(const char* key) const {
    return Reader(Has(key) ? object[key] : Null(), path.empty() ? key : path + "." + key, problem);
  }
  void Bool(const char* key, bool& out) const {
    // A missing key leaves `out` untouched, which is how the caller's default survives.
    if (!Has(key)) return;
    if (object[key].is_boolean()) out = object[key].get<bool>();
    else Fail(key, "expected true or false");
  }
  void Number(const char* key, double& out) const {
    if (!Has(key)) return;
    if (object[key].is_number()) out = object[key].get<double>();
    else Fail(key, "expected a number");
  }
  void String(const char* key, std::string& out) const {
    if (!Has(key)) return;
    if (object[key].is_string()) out = object[key].get<std::string>();
    else Fail(key, "expected a string");
  }
  // The text starts as the current value's name, so a missing key maps back to the same value.
  // With a wrong type String records the problem and the text stays valid, so no second complaint
  // arises.
  void Fill(const char* key, AdFill& out) const {
    std::string text = FillName(out);
    String(key, text);
    if (text == "ready") out = AdFill::Ready;
    else if (text == "empty") out = AdFill::Empty;
    else Fail(key, "expected \"ready\" or \"empty\"");
  }
  void Outcome(const char* key, AdOutcome& out) const {
    std::string text = OutcomeName(out);
    String(key, text);
    if (text == "complete") out = AdOutcome::Complete;
    else if (text == "skip") out = AdOutcome::Skip;
    else if (text == "fail") out = AdOutcome::Fail;
    else Fail(key, "expected \"complete\", \"skip\" or \"fail\"");
  }
  void Fail(const char* key, const std::string& what) const {
    // Keeps the first problem only. Path "ads.A" and key "fill" give "ads.A.fill: " followed by
    // what was expected.
    if (problem.empty()) problem = (path.empty() ? std::string(key) : path + "." + key) + ": " + what;
  }

 private:
  static const Json& Null() {
    // Static, because child readers keep a reference to it.
    static const Json null;
    return null;
  }
  // Callers ask this before indexing, since operator[] on a const JSON object requires the key to
  // exist.
  bool Has(const char* key) const { return object.is_object() && object.contains(key); }

  const Json& object;
  std::string path;
  std::string& problem;
};

// The analytics log is written inside the data folder and must never overwrite a
// file the game keeps there.
std::string CheckLogFileName(const std::string& name) {
  // Normalising first exposes disguised names: "logs/../services.json" becomes "services.json" and
  // is caught by the comparison below.
  const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
  // The root name is tested separately because on Windows "C:x" has a drive yet is not absolute.
  if (path.is_absolute() || path.has_root_name()) return "must be a file inside the data folder";
  // After normalising, a path that climbs out of the folder begins with "..", and one ending in a
  // slash, such as "logs/", has no file name.
  if (path.empty() || path == "." || *path.begin() == ".." || !path.has_filename())
    return "must be a file inside the data folder";
  static const char* const kGameFiles[] = {"settings.json", ServiceSettings::kFileName,
                                           CachedRemoteConfig::kCacheFile};
  for (const char* own : kGameFiles)
    if (path == own) return std::string("must not be the game's own ") + own;
  if (*path.begin() == "DataGame") return "must not lie in the game's DataGame folder";
  return {};
}

std::string CheckValues(const ServiceSettings& s) {
  // The negated comparison also rejects NaN, which compares false with everything; isfinite
  // rejects infinity.
  if (!(s.remoteTimeoutSeconds > 0) || !std::isfinite(s.remoteTimeoutSeconds))
    return "remoteConfig.timeoutSeconds: must be above 0";
  if (s.remoteSource.find("://") != std::string::npos && !IsHttpUrl(s.remoteSource))
    return "remoteConfig.source: only http:// and https:// addresses or file paths";
  for (AdProvider p : kAdProviders) {
    const double d = s.Ad(p).loadDelaySeconds;
    // Zero is valid here, unlike for the time limits: provider B uses it by default.
    if (!(d >= 0) || !std::isfinite(d)) return std::string("ads.") + ProviderLetter(p) + ".loadDelaySeconds: must be 0 or more";
  }
  if (s.analyticsLogFile.empty()) return "analytics.logFile: must not be empty";
  if (auto problem = CheckLogFileName(s.analyticsLogFile); !problem.empty()) return "analytics.logFile: " + problem;
  if (!s.analyticsCollectorUrl.empty() && !IsHttpUrl(s.analyticsCollectorUrl))
    return "analytics.collectorUrl: only http:// and https:// addresses";
  // The local backend does not need the address, so it is checked only for the network one.
  if (s.accounts.backend == AccountsBackend::Network && !IsHttpUrl(s.accounts.serverUrl))
    return "accounts.serverUrl: an http:// or https:// address is needed for the network backend";
  if (!(s.accounts.timeoutSeconds > 0) || !std::isfinite(s.accounts.timeoutSeconds))
    return "accounts.timeoutSeconds: must be above 0";
  // Both tests are needed: "7A3" has only valid digits but fails on length, and "7A3G" has the
  // length but a wrong digit.
  if (s.accounts.titleId.size() != 4 ||
      s.accounts.titleId.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
    return "accounts.titleId: four hexadecimal digits";
  return {};
}

// Converts an override's text to the type of the value it replaces.
engine::Result<Json> ConvertLike(const Json& current, const std::string& text) {
  // The value now in place decides how the text is read, so "1" becomes true for a switch but 1.0
  // for a number.
  if (current.is_boolean()) {
    if (text == "true" || text == "1" || text == "on") return Json(true);
    if (text == "false" || text == "0" || text == "off") return Json(false);
    return engine::Error{"expected true or false"};
  }
  if (current.is_number()) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end pointer must reach the terminator, so "5x" fails. Empty text would pass that test
    // and is refused separately, and isfinite stops "inf" and "nan", which strtod accepts.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return engine::Error{"expected a number"};
    return Json(v);
  }
  if (current.is_string()) return Json(text);
  // An override that names a whole group, such as "ads.A", ends here.
  return engine::Error{"not a single value"};
}

}  // namespace

ServiceSettings ServiceSettings::Defaults() {
  ServiceSettings s;
  // The other providers keep the struct's initial values: disabled, with a delay of one second.
  s.Ad(AdProvider::B).enabled = true;
  s.Ad(AdProvider::B).loadDelaySeconds = 0;
  s.providerAAppId = "purrlox-desktop-app-000000000000000001";
  s.providerAAdUnitId = "purrlox-desktop-unit-00000000000000001";
  s.providerBGameId = "1000001";
  s.providerCAppKey = "00a1b2c3";
  s.analyticsLogFile = "analytics.jsonl";
  s.attributionDeveloperKey = "PurrloxDesktopKey00001";
  s.attributionAppId = "com.dunmarrow.purrlox";
  s.accounts.serverUrl = "http://127.0.0.1:8787";
  s.accounts.titleId = "7A3C";
  s.accounts.webPage = "https://purrlox.example/cat";
  return s;
}

RemoteSourceKind ServiceSettings::RemoteKind() const {
  if (remoteSource.empty()) return RemoteSourceKind::None;
  // Whatever is not a web address counts as a file path; CheckValues has refused other schemes in
  // settings that came through FromJson.
  return IsHttpUrl(remoteSource) ? RemoteSourceKind::Url : RemoteSourceKind::File;
}

nlohmann::ordered_json ServiceSettings::ToJson() const {
  nlohmann::ordered_json j;
  j["remoteConfig"]["source"] = remoteSource;
  j["remoteConfig"]["timeoutSeconds"] = remoteTimeoutSeconds;
  for (AdProvider p : kAdProviders) {
    const AdProviderSettings& a = Ad(p);
    // Fetched anew for each provider, because adding the next letter to an ordered object may move
    // the entries already there.
    auto& o = j["ads"][std::string(1, ProviderLetter(p))];
    o["enabled"] = a.enabled;
    o["fill"] = FillName(a.fill);
    o["loadDelaySeconds"] = a.loadDelaySeconds;
    o["outcome"] = OutcomeName(a.outcome);
  }
  j["ads"]["A"]["appId"] = providerAAppId;
  j["ads"]["A"]["adUnitId"] = providerAAdUnitId;
  j["ads"]["B"]["gameId"] = providerBGameId;
  j["ads"]["C"]["appKey"] = providerCAppKey;
  j["analytics"]["logFile"] = analyticsLogFile;
  j["analytics"]["collectorUrl"] = analyticsCollectorUrl;
  j["attribution"]["developerKey"] = attributionDeveloperKey;
  j["attribution"]["appId"] = attributionAppId;
  j["accounts"]["backend"] = accounts.backend == AccountsBackend::Network ? "network" : "local";
  j["accounts"]["serverUrl"] = accounts.serverUrl;
  j["accounts"]["timeoutSeconds"] = accounts.timeoutSeconds;
  j["accounts"]["titleId"] = accounts.titleId;
  j["accounts"]["pictureFile"] = accounts.pictureFile;
  j["accounts"]["webPage"] = accounts.webPage;
  j["crossPromote"]["allowFileUrls"] = crossPromoteFileUrls;
  return j;
}

engine::Result<ServiceSettings> ServiceSettings::FromJson(const nlohmann::json& json) {
  ServiceSettings s = Defaults();
  std::string problem;
  // Reader would let a top-level null pass as an absent object, leaving pure defaults, so it is
  // refused here.
  if (!json.is_object()) return engine::Error{"expected a JSON object"};
  Reader root(json, "", problem);
  Reader remote = root.Child("remoteConfig");
  remote.String("source", s.remoteSource);
  remote.Number("timeoutSeconds", s.remoteTimeoutSeconds);
  Reader ads = root.Child("ads");
  // Reading goes on after a problem, but the partly filled settings are never returned. Keys that
  // nobody asks for are ignored.
  for (AdProvider p : kAdProviders) {
    const std::string letter(1, ProviderLetter(p));
    Reader a = ads.Child(letter.c_str());
    AdProviderSettings& out = s.Ad(p);
    a.Bool("enabled", out.enabled);
    a.Fill("fill", out.fill);
    a.Number("loadDelaySeconds", out.loadDelaySeconds);
    a.Outcome("outcome", out.outcome);
  }
  ads.Child("A").String("appId", s.providerAAppId);
  ads.Child("A").String("adUnitId", s.providerAAdUnitId);
  ads.Child("B").String("gameId", s.providerBGameId);
  ads.Child("C").String("appKey", s.providerCAppKey);
  Reader analytics = root.Child("analytics");
  analytics.String("logFile", s.analyticsLogFile);
  analytics.String("collectorUrl", s.analyticsCollectorUrl);
  Reader attribution = root.Child("attribution");
  attribution.String("developerKey", s.attributionDeveloperKey);
  attribution.String("appId", s.attributionAppId);
  Reader accounts = root.Child("accounts");
  // Works as in Reader::Fill: seeding the text with the current backend lets a missing key keep
  // it.
  std::string backend = s.accounts.backend == AccountsBackend::Network ? "network" : "local";
  accounts.String("backend", backend);
  if (backend == "local") s.accounts.backend = AccountsBackend::Local;
  else if (backend == "network") s.accounts.backend = AccountsBackend::Network;
  else accounts.Fail("backend", "expected \"local\" or \"network\"");
  accounts.String("serverUrl", s.accounts.serverUrl);
  accounts.Number("timeoutSeconds", s.accounts.timeoutSeconds);
  accounts.String("titleId", s.accounts.titleId);
  accounts.String("pictureFile", s.accounts.pictureFile);
  accounts.String("webPage", s.accounts.webPage);
  root.Child("crossPromote").Bool("allowFileUrls", s.crossPromoteFileUrls);
  // Runs only when reading succeeded, so that a value check cannot replace the earlier message
  // about a wrong type.
  if (problem.empty()) problem = CheckValues(s);
  if (!problem.empty()) return engine::Error{problem};
  return s;
}

engine::Result<ServiceSettings> ServiceSettings::LoadOrCreate(const engine::DataFolder& folder) {
  if (!folder.Exists(kFileName)) {
    ServiceSettings s = Defaults();
    auto written = folder.WriteText(kFileName, s.ToJson().dump(2) + "\n");
    // A failed write is an error even though usable defaults are at hand; LoadOrDefaults turns it
    // into a warning.
    if (!written) return engine::Error{std::string(kFileName) + ": " + written.error()};
    return s;
  }
  auto text = folder.ReadText(kFileName);
  if (!text) return engine::Error{std::string(kFileName) + ": " + text.error()};
  // The false argument turns parse exceptions off; bad text yields a discarded value instead.
  Json json = Json::parse(text.value(), nullptr, false);
  if (json.is_discarded()) return engine::Error{std::string(kFileName) + ": not valid JSON"};
  auto settings = FromJson(json);
  if (!settings) return engine::Error{std::string(kFileName) + ": " + settings.error()};
  return settings;
}

ServiceSettings ServiceSettings::LoadOrDefaults(const engine::DataFolder& folder) {
  auto loaded = LoadOrCreate(folder);
  if (loaded) return loaded.value();
  // One bad value sets the whole file aside for this run, including its valid settings.
  engine::Debug::LogWarning(loaded.error() + "; using the defaults");
  return Defaults();
}

engine::Result<void> ServiceSettings::ApplyOverride(std::string_view keyEqualsValue) {
  // Splits at the first equals sign, so the value may contain more of them, as a web address with
  // a query does.
  const size_t eq = keyEqualsValue.find('=');
  if (eq == std::string_view::npos || eq == 0) return engine::Error{"expected key=value"};
  const std::string key(keyEqualsValue.substr(0, eq));
  const std::string value(keyEqualsValue.substr(eq + 1));
  Json j = ToJson();
  Json* node = &j;
  // For "ads.A.fill" the parts start at 0, 4 and 6, and the loop ends once start is 11, past the
  // size of 10. The <= lets a trailing dot produce an empty part, so "ads." is refused as unknown.
  for (size_t start = 0; start <= key.size();) {
    const size_t dot = std::min(key.find('.', start), key.size());
    const std::string part = key.substr(start, dot - start);
    // Checked before indexing, because operator[] on a mutable object would silently add a
    // misspelt key.
    if (!node->is_object() || !node->contains(part)) return engine::Error{"unknown setting " + key};
    node = &(*node)[part];
    start = dot + 1;
  }
  auto converted = ConvertLike(*node, value);
  if (!converted) return engine::Error{key + ": " + converted.error()};
  *node = converted.value();
  // Each override is checked as part of a complete set, and the current values are replaced only
  // on success. Order can therefore matter: switching the backend to "network" needs a valid
  // server address already in place.
  auto updated = FromJson(j);
  if (!updated) return engine::Error{updated.error()};
  *this = std::move(updated.value());
  return {};
}

}  // namespace services
