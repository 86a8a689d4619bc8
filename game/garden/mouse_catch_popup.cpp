/*
 * Turns a catch into a gold bag. Opening it has the controller work out the amount, and the answer
 * goes back to the controller through GiveBag. The video's answer arrives later, so each request
 * carries the alive flag of the opening that made it, and closing the popup voids that flag.
 */
#include "game/garden/mouse_catch_popup.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/config/template_list.h"
#include "game/garden/mouse_controller.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
std::string Format(const TemplateList* list, double gold) {
  // Stands in when no formatter was found.
  static const TemplateList plain;
  return (list ? *list : plain).ParseToStringNoDecimal(gold);
}
}  // namespace

void MouseCatchPopup::Awake() {
  engine::CheckParts(*this, "MouseCatchPopup",
                     {{"contentText", parts.contentText}, {"x2ValueText", parts.x2ValueText}});
}

void MouseCatchPopup::OnEnable() {
  // The lookup is repeated at each opening until it succeeds.
  if (!templateList)
    if (auto* data = GetService<DataService>(*this)) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  MouseController* controller = MouseController::instance(engine());
  // GetGoldValue also stores the amount, and the bag later pays that stored value, so text and
  // payout agree.
  const double gold = controller ? controller->GetGoldValue() : 0;
  parts.contentText->text = "I'm bringing " + Format(templateList, gold) + " coins for you.";
  parts.x2ValueText->text = Format(templateList, gold * 2);
}

void MouseCatchPopup::OnDisable() {
  // An answer still to come belongs to this opening only.
  *alive = false;
  alive = std::make_shared<bool>(true);
  waitingForVideo = false;
}

void MouseCatchPopup::Hide() { gameObject().SetActive(false); }

void MouseCatchPopup::GiveBag(bool isX2) {
  if (MouseController* controller = MouseController::instance(engine())) {
    // The order matters: ResetTimer clears the doubling and the bag state that ShowGoldBag then
    // sets.
    controller->ResetTimer();
    controller->ShowGoldBag(isX2);
  }
}

void MouseCatchPopup::OnButtonNo() {
  Hide();
  GiveBag(false);
}

void MouseCatchPopup::OnButtonYes() {
  if (waitingForVideo) return;
  FacebookTracking::SendEvent(engine(), "CATCHMOUSE_WacthAd_Tapped");
  engine::Engine& e = engine();
  // A false result leaves the button ready for another try. The callback touches just the engine
  // reference and the queue; members are used after the alive check on the main thread.
  waitingForVideo = MySingleton<MyMoney>::Instance(e)->ShowRewardAds([this, &e, alive = alive](bool success) {
    // The provider may answer on its own thread; the reward runs on the main thread a frame later.
    e.mainThread.Enqueue([this, success, alive] {
      if (!*alive) return;
      waitingForVideo = false;
      if (!success) return;
      FacebookTracking::SendEvent(engine(), "CATCHMOUSE_WacthAd_DONE");
      GiveBag(true);
      Hide();
    });
  });
}

}  // namespace purrlox
