/*
 * Plays a rewarded video from whichever of four providers is ready and reports the outcome to the
 * feature that asked. Start hooks the providers' events to the Handle methods; ShowRewardAds puts
 * the caller's callback in the slot of the provider that took the video, and that provider's
 * handler later invokes the same slot. The slots are the only link between the two halves, so a
 * handler must read its own provider's slot. Start has to run before a video is asked for, since
 * it sets up the listeners.
 */
#include "game/ads/my_money.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/ads/remote_setting_variables.h"
#include "game/core/singletons.h"
#include "game/social/facebook_tracking.h"
#include "game/social/service_access.h"
#include "services/ads/availability_ads.h"
#include "services/ads/location_ads.h"
#include "services/ads/rewarded_ad_object.h"
#include "services/service_hub.h"

namespace purrlox {

namespace {
// ShowRewardAds tries the orders 0 to 9; a provider whose remote order is negative or above 9 is
// never asked.
constexpr int kPositions = 10;

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// Invokes a pending callback through a copy, so that the callback may start another video.
void Invoke(const MyMoney::RewardCallback& pending, bool success) {
  // A slot is empty until its provider has started a video, and calling an empty std::function
  // throws.
  if (!pending) return;
  MyMoney::RewardCallback callback = pending;
  callback(success);
}
}  // namespace

template <typename F>
auto MyMoney::WhileAlive(F handler) {
  // The handler gets a weak pointer to the flag, so a provider that keeps its listener doesn't
  // keep the flag alive. OnDestroy clears the flag, which silences the handlers from then on even
  // if the component's memory is freed later.
  return [guard = std::weak_ptr<bool>(alive), handler](auto&&... args) {
    if (auto a = guard.lock(); a && *a) handler(std::forward<decltype(args)>(args)...);
  };
}

void MyMoney::UseProviders(Providers p) {
  providers = std::move(p);
  providersGiven = true;
}

// A copy that fails to claim the singleton keeps `isInstance` false, and Start then returns before
// it initialises the providers or replaces their listeners.
void MyMoney::Awake() { isInstance = MySingleton<MyMoney>::Claim(this); }

void MyMoney::OnDestroy() { *alive = false; }

void MyMoney::Start() {
  if (!isInstance) return;
  // Providers passed to UseProviders win over the hub even when some are null. With neither source
  // all pointers stay null, each block below is skipped and ShowRewardAds returns false.
  if (!providersGiven)
    if (services::ServiceHub* hub = GetServiceHub(engine())) {
      const services::ServiceSettings& s = hub->Settings();
      providers = {&hub->ProviderA(), &hub->ProviderB(), &hub->ProviderC(), &hub->ProviderD(),
                   s.providerAAdUnitId,   s.providerBGameId,  s.providerCAppKey};
    }

  if (providers.a) {
    providers.a->Initialize([](const std::string& status) { engine::Debug::Log("Provider A initialised: " + status); });
    rewardBasedVideo = providers.a;
    services::RewardedAdObject::Listener listener;
    listener.onRewarded = WhileAlive([this] { HandleAdmobResult(true); });
    listener.onClosed = WhileAlive([this] { HandleAdmobResult(false); });
    listener.onFailedToLoad = WhileAlive([](const std::string& message) {
      engine::Debug::Log("fail load admod : " + message);
    });
    rewardBasedVideo->SetListener(std::move(listener));
    // The first load is requested after the listener is set, so that its failure is logged too.
    RequestAdmobVideo();
  }
  // Provider B may already be running, in which case it isn't initialised again.
  if (providers.b && providers.b->IsSupported() && !providers.b->IsInitialized())
    providers.b->Initialize(providers.gameIdB, services::PlacementTestMode::Off);
  if (providers.c) {
    providers.c->Init(providers.appKeyC);
    providers.c->SetNetworkStateTracking(services::NetworkStateTracking::On);
    services::AvailabilityAds::Listener listener;
    listener.onOpened = WhileAlive([this] {
      engine::Debug::Log("called RewardedVideoAdOpenedEvent");
      PauseGame();
    });
    listener.onClosed = WhileAlive([this] { HandleIronSrcClosed(); });
    listener.onAvailabilityChanged = WhileAlive([](bool available) {
      engine::Debug::Log(std::string("called RewardedVideoAvailabilityChangedEvent: ") + TrueFalse(available));
    });
    // These three only log and touch no member, so they need no guard.
    listener.onStarted = [] { engine::Debug::Log("called RewardedVideoAdStartedEvent"); };
    listener.onEnded = [] { engine::Debug::Log("called RewardedVideoAdEndedEvent"); };
    listener.onRewarded = [] { engine::Debug::Log("called RewardedVideoAdRewardedEvent"); };
    listener.onShowFailed = WhileAlive([this](const std::string& error) { HandleIronSrcShowFailed(error); });
    providers.c->SetListener(std::move(listener));
  }
  if (providers.d) {
    providers.d->CacheRewardedVideo(services::kLocationHomeScreen);
    providers.d->SetCompletedListener(WhileAlive([this](const std::string& location) { HandleCBCompleted(location); }));
  }
}

bool MyMoney::ShowRewardAds(RewardCallback callback) {
  const std::string placement = services::kRewardedVideoPlacement;
  // Walks the order values, not the providers, which sorts them without a list and settles ties by
  // the order of the blocks. With A at 2, B and D at 0 and C at 1, position 0 asks B and then D,
  // position 1 asks C and position 2 asks A. The callback is moved only in branches that return
  // true, so it is still intact for the next provider.
  for (int p = 0; p < kPositions; ++p) {
    if (p == RemoteSettingVariables::admob_order && rewardBasedVideo) {
      engine::Debug::Log("Showing admob = " + std::to_string(p));
      if (rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        rewardAdmobCallback = std::move(callback);
        engine::Debug::Log("Showing admob reward ...");
        FacebookTracking::SendAdEvent(engine(), "admob");
        return true;
      }
      // Nothing is loaded yet: request a video for a later call and go on to the next provider
      // now.
      RequestAdmobVideo();
    }
    if (p == RemoteSettingVariables::unity_order && providers.b) {
      engine::Debug::Log("Showing unity = " + std::to_string(p));
      if (providers.b->IsReady(placement)) {
        providers.b->Show(placement,
                          WhileAlive([this](services::PlacementShowResult result) { HandleUnityResult(result); }));
        rewardUnityCallback = std::move(callback);
        engine::Debug::Log("Showing unity reward ...");
        FacebookTracking::SendAdEvent(engine(), "unity");
        return true;
      }
    }
    if (p == RemoteSettingVariables::ironsrc_order && providers.c) {
      engine::Debug::Log("Showing src = " + std::to_string(p));
      if (providers.c->IsRewardedVideoAvailable()) {
        // Stored before the show, so an outcome reported while ShowRewardedVideo is still running
        // reaches this callback and not the previous one.
        rewardIronSrcCallback = std::move(callback);
        providers.c->ShowRewardedVideo();
        return true;
      }
    }
    if (p == RemoteSettingVariables::cb_order && providers.d) {
      engine::Debug::Log("Showing cb = " + std::to_string(p));
      if (providers.d->HasRewardedVideo(services::kLocationMainMenu)) {
        providers.d->ShowRewardedVideo(services::kLocationMainMenu);
        rewardCBCallback = std::move(callback);
        return true;
      }
      providers.d->CacheRewardedVideo(services::kLocationMainMenu);
    }
  }
  return false;
}

bool MyMoney::CheckRewardAdsAvailable() {
  // Stops at the first provider that is ready. Unlike ShowRewardAds, it requests no load when a
  // provider has nothing.
  isRewardAvailable = (providers.b && providers.b->IsReady(services::kRewardedVideoPlacement)) ||
                      (rewardBasedVideo && rewardBasedVideo->IsLoaded()) ||
                      (providers.c && providers.c->IsRewardedVideoAvailable()) ||
                      (providers.d && providers.d->HasRewardedVideo(services::kLocationHomeScreen));
  engine::Debug::Log(std::string("Checking reward ads available: ") + TrueFalse(isRewardAvailable));
  return isRewardAvailable;
}

void MyMoney::RequestAdmobVideo() {
  // Does nothing until Start has taken the ad object.
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(providers.adUnitIdA);
}

bool MyMoney::HasInternetConnection() const { return engine().internetReachable; }

void MyMoney::PauseGame() { engine::Debug::Log("Pause ..."); }

void MyMoney::ResumeGame() {
  engine::Debug::Log("Resume ...");
  engine().time.timeScale = 1;
}

void MyMoney::HandleAdmobResult(bool success) {
  Invoke(rewardAdmobCallback, success);
  // Either outcome requests the next video, because the single ad object serves every later
  // request.
  RequestAdmobVideo();
}

void MyMoney::HandleUnityResult(services::PlacementShowResult result) {
  // Only Finished turns this to true; any other result reports failure.
  bool success = false;
  switch (result) {
    case services::PlacementShowResult::Finished:
      engine::Debug::Log("The ad was successfully shown.");
      success = true;
      break;
    case services::PlacementShowResult::Skipped:
      engine::Debug::Log("The ad was skipped before reaching the end.");
      break;
    case services::PlacementShowResult::Failed:
      engine::Debug::LogError("The ad failed to be shown.");
      break;
  }
  Invoke(rewardUnityCallback, success);
}

void MyMoney::HandleIronSrcClosed() {
  engine::Debug::Log("called RewardedVideoAdClosedEvent");
  // The time scale is reset before the callback runs, so a scale set by the callback is kept.
  ResumeGame();
  Invoke(rewardIronSrcCallback, true);
}

void MyMoney::HandleIronSrcShowFailed(const std::string& error) {
  engine::Debug::Log("called RewardedVideoAdShowFailedEvent: " + error);
  ResumeGame();
  Invoke(rewardIronSrcCallback, false);
}

// The location is ignored because one slot serves all of them. Completion is the only event
// subscribed to here, so this slot's callback never receives false.
void MyMoney::HandleCBCompleted(const std::string&) {
  engine::Debug::Log("called didCompleteRewardedVideo");
  Invoke(rewardCBCallback, true);
}

}  // namespace purrlox
