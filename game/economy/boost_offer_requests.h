// Opens the boost offers on request: OpenX2OfferEvent shows the x2 offer (telling
// it whether a quick buy short of gold asked), OpenX5OfferEvent the x5 offer. It
// sits on an always-active object, since the popups are hidden between showings.
#pragma once

#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace purrlox {

class X2GoldPopup;
class X5GoldPopup;

class BoostOfferRequests : public engine::Component,
                           public engine::EventListener<OpenX2OfferEvent>,
                           public engine::EventListener<OpenX5OfferEvent> {
 public:
  // The two offers, wired by their builder.
  struct Parts {
    X2GoldPopup* x2Popup = nullptr;
    X5GoldPopup* x5Popup = nullptr;
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const OpenX2OfferEvent& e) override;
  void OnMMEvent(const OpenX5OfferEvent& e) override;
};

}  // namespace purrlox
