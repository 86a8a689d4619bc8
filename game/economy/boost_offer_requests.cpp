#include "game/economy/boost_offer_requests.h"

#include "engine/scene/game_object.h"
#include "game/economy/x2_gold_popup.h"
#include "game/economy/x5_gold_popup.h"

namespace purrlox {

void BoostOfferRequests::OnEnable() { SubscribeEvents<OpenX2OfferEvent, OpenX5OfferEvent>(); }

void BoostOfferRequests::OnDisable() { UnsubscribeAllEvents(); }

void BoostOfferRequests::OnMMEvent(const OpenX2OfferEvent& e) {
  if (!x2Popup || x2Popup->gameObject().activeSelf()) return;
  x2Popup->notEnoughGold = e.notEnoughGold;
  x2Popup->gameObject().SetActive(true);
}

void BoostOfferRequests::OnMMEvent(const OpenX5OfferEvent&) {
  if (x5Popup && !x5Popup->gameObject().activeSelf()) x5Popup->gameObject().SetActive(true);
}

}  // namespace purrlox
