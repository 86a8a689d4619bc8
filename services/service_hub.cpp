/*
 * Builds one run's services around a shared main-thread queue and forwards the main loop's calls
 * to them. The settings decide at construction whether accounts use the network or the local pair;
 * the cloud backend and the social login always switch together. Start launches the remote fetch,
 * Tick advances the ad providers, and Shutdown stops the services, also from the destructor.
 */
#include "services/service_hub.h"

#include "services/accounts/local_cloud_backend.h"
#include "services/accounts/local_social_network.h"
#include "services/accounts/network_cloud_backend.h"
#include "services/accounts/network_social_network.h"

namespace services {
namespace {
AnalyticsLog::Options LogOptions(const ServiceSettings& s) {
  AnalyticsLog::Options o;
  o.fileName = s.analyticsLogFile;
  o.collectorUrl = s.analyticsCollectorUrl;
  return o;
}
}  // namespace

// Members initialise in declaration order, and `s` is moved from at once. The settings member must
// therefore stay declared first, and later initialisers must read it rather than `s`; likewise the
// log must precede the sinks that refer to it.
ServiceHub::ServiceHub(const engine::DataFolder& folder, engine::MainThreadQueue& queue, ServiceSettings s,
                       BreakClosing closing, KitTiming timing)
    : settings(std::move(s)),
      log(folder, LogOptions(settings)),
      social(log, queue),
      app(log),
      game(log),
      attribution(log, queue),
      remote(folder, queue, settings.remoteSource, settings.remoteTimeoutSeconds),
      providerA(queue, settings.Ad(AdProvider::A), timing),
      sponsorBreak(queue, settings.Ad(AdProvider::B), closing),
      providerC(queue, settings.Ad(AdProvider::C), timing),
      providerD(queue, settings.Ad(AdProvider::D), timing),
      accountKey(folder),
      pictures(queue, settings.crossPromoteFileUrls) {
  const AccountsSettings& a = settings.accounts;
  if (a.backend == AccountsBackend::Network) {
    cloud = std::make_unique<NetworkCloudBackend>(folder, queue, accountKey, a.serverUrl, a.timeoutSeconds);
    socialLogin = std::make_unique<NetworkSocialNetwork>(folder, queue, accountKey, a.serverUrl, a.timeoutSeconds);
  } else {
    cloud = std::make_unique<LocalCloudBackend>(folder, queue);
    socialLogin = std::make_unique<LocalSocialNetwork>(folder, queue, accountKey);
  }
}

ServiceHub::~ServiceHub() { Shutdown(); }

void ServiceHub::Start() {
  // A repeated call must not launch a second fetch.
  if (started) return;
  started = true;
  remote.Fetch();
}

void ServiceHub::WaitForPendingFetch() { remote.WaitForFetch(); }

void ServiceHub::Tick(double dt, double unscaledDt) {
  // Only the sponsor break follows scaled time; the other three get unscaled time.
  sponsorBreak.Tick(dt);
  providerA.Advance(unscaledDt);
  providerC.Advance(unscaledDt);
  providerD.Advance(unscaledDt);
}

void ServiceHub::Shutdown() {
  providerA.Shutdown();
  providerC.Shutdown();
  providerD.Shutdown();
  remote.Shutdown();
  cloud->Shutdown();
  socialLogin->Shutdown();
  pictures.Shutdown();
  // Stopped last, so the log is still running while the other services shut down.
  log.Shutdown();
}

void ServiceHub::SetAdTestMode(AdProvider p, AdTestMode mode) {
  switch (p) {
    case AdProvider::A: providerA.SetTestMode(mode); break;
    case AdProvider::B: sponsorBreak.SetTestMode(mode); break;
    case AdProvider::C: providerC.SetTestMode(mode); break;
    case AdProvider::D: providerD.SetTestMode(mode); break;
  }
}

bool ServiceHub::AdReady(AdProvider p) const {
  switch (p) {
    case AdProvider::A: return providerA.IsLoaded();
    case AdProvider::B: return sponsorBreak.IsReady(kRewardedVideoPlacement);
    case AdProvider::C: return providerC.IsRewardedVideoAvailable();
    case AdProvider::D: return providerD.HasRewardedVideo(kLocationHomeScreen);
  }
  // Reached only by a value outside the enumeration, which counts as not ready.
  return false;
}

}  // namespace services
