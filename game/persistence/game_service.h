// A service owned by the service center; Init runs once when the center starts its services.
#pragma once

namespace purrlox {

class IGameService {
 public:
  virtual ~IGameService() = default;
  virtual void Init() = 0;
};

}  // namespace purrlox
