/*
 * Turns the two offer events into visible popups while this component is enabled. Each handler
 * activates its popup's object, unless that popup lacks a part or is already showing, so a
 * repeated request changes nothing.
 */
#include "game/economy/boost_offer_requests.h"

#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/economy/x2_gold_popup.h"
#include "game/economy/x5_gold_popup.h"

namespace purrlox {

void BoostOfferRequests::Awake() {
  engine::CheckParts(*this, "BoostOfferRequests", {{"x2Popup", parts.x2Popup}, {"x5Popup", parts.x5Popup}});
}

void BoostOfferRequests::OnEnable() { SubscribeEvents<OpenX2OfferEvent, OpenX5OfferEvent>(); }

void BoostOfferRequests::OnDisable() { UnsubscribeAllEvents(); }

// An offer that is not whole is not opened.
void BoostOfferRequests::OnMMEvent(const OpenX2OfferEvent& e) {
  if (!parts.x2Popup->HasParts() || parts.x2Popup->gameObject().activeSelf()) return;
  // Written before the activation, so whatever runs when the popup becomes active already finds
  // it.
  parts.x2Popup->notEnoughGold = e.notEnoughGold;
  parts.x2Popup->gameObject().SetActive(true);
}

void BoostOfferRequests::OnMMEvent(const OpenX5OfferEvent&) {
  if (!parts.x5Popup->HasParts() || parts.x5Popup->gameObject().activeSelf()) return;
  parts.x5Popup->gameObject().SetActive(true);
}

}  // namespace purrlox
