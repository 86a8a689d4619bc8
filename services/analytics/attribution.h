// The install-attribution service: given the developer key and the application id,
// it is initialised with a receiver for its two answers (the install's attribution,
// and the attribution of an app open). Answers run on the main thread, in a later frame.
#pragma once
#include <functional>
#include <string>

namespace services {

struct AttributionReceiver {
  std::function<void(const std::string& conversionData)> onConversionData;
  std::function<void(const std::string& attribution)> onAppOpenAttribution;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void SetDeveloperKey(const std::string& key) = 0;
  virtual void SetAppId(const std::string& appId) = 0;
  // Starts the service; answers go to `receiver`.
  virtual void InitSdk(const std::string& developerKey, AttributionReceiver receiver) = 0;
};

}  // namespace services
