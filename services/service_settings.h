// The services' settings: the small file "services.json" in the data folder, written
// with the defaults on the first start. It chooses where remote settings come from,
// how the simulated video providers behave, where analytics go, and holds the
// outside services' ids and keys so that none of them is built into the code.
// Command-line overrides change the values of one run and are never written back.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"
#include "engine/io/data_folder.h"
#include "services/ads/ad_modes.h"

namespace services {

// How one rewarded-video provider behaves on the desktop.
struct AdProviderSettings {
  bool enabled = false;
  AdFill fill = AdFill::Ready;
  double loadDelaySeconds = 1;  // wall-clock seconds a load or cache request takes
  AdOutcome outcome = AdOutcome::Complete;
};

enum class RemoteSourceKind { None, File, Url };

// Where accounts and cloud saves live: this machine only, or a purrlox-cloud server.
enum class AccountsBackend { Local, Network };

struct AccountsSettings {
  AccountsBackend backend = AccountsBackend::Local;
  std::string serverUrl;       // purrlox-cloud's address (network backend)
  double timeoutSeconds = 6;   // time limit of one call
  std::string titleId;         // the game's application id on the cloud backend
  std::string pictureFile;     // a PNG the player may pick as their avatar; empty: cats only
  std::string webPage;         // the game's web page, the start of shared links
};

struct ServiceSettings {
  static constexpr const char* kFileName = "services.json";

  std::string remoteSource;  // empty: none; an http:// or https:// address; else a file path
  double remoteTimeoutSeconds = 4;

  std::array<AdProviderSettings, 4> ads;  // indexed by AdProvider
  std::string providerAAppId;
  std::string providerAAdUnitId;
  std::string providerBGameId;
  std::string providerCAppKey;

  std::string analyticsLogFile;      // in the data folder
  std::string analyticsCollectorUrl; // empty: events are only written to the log file

  std::string attributionDeveloperKey;
  std::string attributionAppId;

  AccountsSettings accounts;

  bool crossPromoteFileUrls = false;  // cross-promotion pictures may come from file:// addresses

  // The shipped defaults: no remote source, only provider B (the sponsor break) on.
  static ServiceSettings Defaults();
  // Reads the file, or writes it with the defaults when it does not exist. Keys the
  // file leaves out take their defaults. An unreadable or invalid file is an error
  // and is left as it is.
  static engine::Result<ServiceSettings> LoadOrCreate(const engine::DataFolder& folder);
  // LoadOrCreate for start-up: on an error it logs "services.json: <problem>; using the
  // defaults" and returns the defaults.
  static ServiceSettings LoadOrDefaults(const engine::DataFolder& folder);
  // Keys missing from `json` take their defaults; a wrong type or value is an error.
  static engine::Result<ServiceSettings> FromJson(const nlohmann::json& json);
  // The file's contents, every key present.
  nlohmann::ordered_json ToJson() const;

  // Applies one "dotted.key=value" override, such as "ads.A.fill=empty" or
  // "remoteConfig.source=https://example.org/settings.json". On error nothing changes.
  engine::Result<void> ApplyOverride(std::string_view keyEqualsValue);

  AdProviderSettings& Ad(AdProvider p) { return ads[static_cast<size_t>(p)]; }
  const AdProviderSettings& Ad(AdProvider p) const { return ads[static_cast<size_t>(p)]; }
  RemoteSourceKind RemoteKind() const;
};

}  // namespace services
