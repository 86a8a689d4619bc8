// The app-analytics service: named events, optionally with one named number.
#pragma once
#include <string>

namespace services {

class AppAnalytics {
 public:
  virtual ~AppAnalytics() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName, double value) = 0;
};

}  // namespace services
