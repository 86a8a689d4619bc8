// Rewarded videos over four advertising providers. A feature asks for a video with
// a callback taking a success flag; the providers are tried in the order of the
// remote settings (lowest order first; at equal orders A, B, C, D) and the first one
// with a video ready shows it. The pending callback of each provider is the one of
// the feature that last started a video there; it persists until replaced.
// Callbacks may come from a provider's own thread: a feature's callback only puts
// its reward routine on the main-thread queue.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "services/ads/placement_ads.h"

namespace services {
class AvailabilityAds;
class LocationAds;
class RewardedAdObject;
}  // namespace services

namespace purrlox {

class MyMoney : public engine::Component {
 public:
  using RewardCallback = std::function<void(bool success)>;

  // The four providers and the ids they are started with.
  struct Providers {
    services::RewardedAdObject* a = nullptr;
    services::PlacementAds* b = nullptr;
    services::AvailabilityAds* c = nullptr;
    services::LocationAds* d = nullptr;
    std::string adUnitIdA;  // provider A's rewarded ad unit
    std::string gameIdB;    // provider B's game id
    std::string appKeyC;    // provider C's application key
  };

  RewardCallback rewardAdmobCallback;
  RewardCallback rewardUnityCallback;
  RewardCallback rewardIronSrcCallback;
  RewardCallback rewardCBCallback;
  // Provider A's single rewarded-video ad object, taken at start.
  services::RewardedAdObject* rewardBasedVideo = nullptr;
  // The answer of the last availability check.
  bool isRewardAvailable = false;

  // Uses `providers` instead of the engine's service hub; call before the first Start.
  void UseProviders(Providers providers);

  void Awake() override;
  // Starts the four providers and subscribes to their notifications.
  void Start() override;
  void OnDestroy() override;

  // Starts a video on the first ready provider in order; true when one started.
  // `callback` is invoked later with the provider's outcome, never when nothing started.
  bool ShowRewardAds(RewardCallback callback);
  // True when any provider has a video ready, whatever the orders (D: home-screen location).
  bool CheckRewardAdsAvailable();
  // Asks provider A's ad object to load a video for its rewarded ad unit.
  void RequestAdmobVideo();
  // True when the device reports any network reachability.
  bool HasInternetConnection() const;
  // Logs the pause of the game for a video; changes nothing else.
  void PauseGame();
  // Logs the resume and sets the time scale back to 1.
  void ResumeGame();

 private:
  void HandleAdmobResult(bool success);
  void HandleUnityResult(services::PlacementShowResult result);
  void HandleIronSrcClosed();
  void HandleIronSrcShowFailed(const std::string& error);
  void HandleCBCompleted(const std::string& location);
  // Wraps a handler so that it does nothing once this component is gone.
  template <typename F>
  auto WhileAlive(F handler);

  Providers providers;
  bool providersGiven = false;
  bool isInstance = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace purrlox
