// The gold the garden earns per second, for the windows that show it but sit below
// the economy that computes it (the economy's gold controller provides it).
#pragma once

namespace purrlox {

class GoldRate {
 public:
  virtual ~GoldRate() = default;
  virtual double GoldPerSecond() = 0;
};

}  // namespace purrlox
