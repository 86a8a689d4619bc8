// A time-skip control: its button grants the gold the board earns on average in
// `timeToSkip` seconds.
#pragma once
#include <cstdint>

#include "engine/scene/component.h"

namespace purrlox {

class Skip : public engine::Component {
 public:
  int32_t timeToSkip = 300;

  void SkipTime();
};

}  // namespace purrlox
