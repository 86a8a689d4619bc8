// The accounts' components check their parts once when they wake: wired, they run;
// with a part missing, the error names the object, the component and the part, the
// component stays disabled and a window that starts hidden never shows. The real
// garden's hidden windows of the accounts and the saves wake with every part.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/social/account_popups.h"
#include "game/social/play_fab_login.h"
#include "game/social/social_sign_in_sheet.h"
#include "../garden_scene_fixture.h"
#include "../parts_cases.h"

using namespace purrlox;

namespace {
using engine::Text;
using testing_support::On;
using testing_support::OnHidden;
using testing_support::Woken;

// A confirmation popup as its builder makes it: hidden, with its texts and buttons.
AccountConfirmPopup* Confirm(engine::Scene& s, const char* name, bool wired) {
  auto* popup = OnHidden<AccountConfirmPopup>(s, name);
  engine::GameObject* root = &popup->gameObject();
  AccountConfirmPopup::Parts& p = popup->parts;
  p.contentText = On<Text>(s, "content", root);
  p.yesButton = On<engine::Button>(s, "yes", root);
  p.yesText = On<Text>(s, "yesText", root);
  p.noButton = On<engine::Button>(s, "no", root);
  p.noText = wired ? On<Text>(s, "noText", root) : nullptr;
  return popup;
}

Woken ConfirmAnswers(engine::Engine& e, bool wired) {
  AccountConfirmPopup* popup = Confirm(e.scene, "changeDataPopup", wired);
  bool yes = false;
  popup->Show("Keep the cloud copy?", "Cloud", [&yes] { yes = true; }, "This one", {});
  popup->parts.yesButton->Click();
  const bool shown = popup->gameObject().activeSelf() && popup->parts.contentText->text == "Keep the cloud copy?";
  return {popup, shown && yes};
}

Woken SheetChooses(engine::Engine& e, bool wired) {
  auto& s = e.scene;
  auto* sheet = OnHidden<SocialSignInSheet>(s, "signInSheet");
  engine::GameObject* root = &sheet->gameObject();
  sheet->parts.nameText = On<Text>(s, "name", root);
  for (auto& mark : sheet->parts.avatarMarks) mark = s.CreateObject("mark", root);
  if (!wired) sheet->parts.avatarMarks[2] = nullptr;
  sheet->parts.pictureButton = s.CreateObject("picture", root);
  bool answered = false;
  std::string name;
  sheet->Open([&](const services::SocialSignUp* choice) {
    answered = true;
    if (choice) name = choice->name;
  });
  // Its buttons are only within reach while it shows.
  if (root->activeSelf()) {
    sheet->PickAvatar(2);
    sheet->Confirm();
  }
  // The login that asked always hears back, with nothing when the sheet cannot show.
  EXPECT_TRUE(answered);
  return {sheet, !name.empty() && name == sheet->parts.nameText->text};
}

Woken CloudClaimsItsPlace(engine::Engine& e, bool wired) {
  auto& s = e.scene;
  s.BeginBatch();
  auto* cloud = On<PlayFabLogin>(s, "PlayFabLogin");
  engine::GameObject* root = &cloud->gameObject();
  PlayFabLogin::Parts& p = cloud->parts;
  p.changeDataPopup = Confirm(s, "changeDataPopup", true);
  p.doubleCheckPopup = Confirm(s, "doubleCheckPopup", true);
  p.currentDataText = p.changeDataPopup->parts.noText;
  p.existingDataText = p.changeDataPopup->parts.yesText;
  p.notifyPopup = On<AccountNotifyPopup>(s, "notifyPopup");
  p.notifyPopup->parts.contentText = On<Text>(s, "notifyText", &p.notifyPopup->gameObject());
  p.loadingPopup = s.CreateObject("loadingPopup");
  p.facebookBtn = On<engine::Button>(s, "fbButton");
  p.retrying = wired ? s.CreateObject("retrying") : nullptr;
  if (p.retrying) p.retrying->SetActive(false);
  p.fbText = On<Text>(s, "fbText", root);
  s.EndBatch();
  e.Frame(1.0f / 60);
  // Half-wired, the cloud save stays out of reach, so nothing calls into it.
  if (PlayFabLogin::instance(e) != cloud) return {cloud, false};
  // Without a cloud backend the login offers its retry; the saved-progress notice shows.
  cloud->LoginWithFBID("someone", false);
  cloud->ShowNotifyUpdateData();
  return {cloud, p.retrying->activeSelf() && p.notifyPopup->gameObject().activeSelf()};
}
}  // namespace

TEST(SocialParts, AMissingPartIsReportedByNameWhenTheComponentWakes) {
  testing_support::ExpectPartsChecked({
      {"changeDataPopup", "AccountConfirmPopup", "noText", true, ConfirmAnswers},
      {"signInSheet", "SocialSignInSheet", "avatarMarks", true, SheetChooses},
      {"PlayFabLogin", "PlayFabLogin", "retrying", false, CloudClaimsItsPlace},
  });
}

TEST(SocialParts, TheRealGardensHiddenWindowsWakeWithEveryPart) {
  engine::LogCapture log;
  testing_support::GardenScene g(1.0f / 30);
  // Hidden windows wake when they first show, so each is shown once (the offline
  // earnings popup holds the away summary).
  for (const char* name : {"ProfilePopup", "signInSheet", "changeDataPopup", "doubleCheckPopup", "notifyPopup",
                           "fileDialogPopup", "backupListPopup", "statisticsPopup", "saveConfirmPopup",
                           "saveMessagePopup", "offLineGoldPopup"}) {
    engine::GameObject* window = ui_kit::FindAny(g.e().scene, name);
    ASSERT_NE(window, nullptr) << name;
    window->SetActive(true);
    g.Frames(1);
    window->SetActive(false);
  }
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("is missing its part"), std::string::npos) << line;
}
