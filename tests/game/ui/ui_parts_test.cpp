// The dialogs' parts are checked once when they wake: a missing one is an error
// naming the object, the component and the part, the component stays disabled, and
// what still calls it (its buttons, a setup before it is shown) touches no missing
// part. The real garden's dialogs, each opened, wake with every part.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/notify_popup.h"
#include "game/core/popup_animation.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/info_popup.h"
#include "game/ui/keyboard_shortcuts.h"
#include "game/ui/language_button.h"
#include "game/ui/language_popup.h"
#include "game/ui/rating_reminder.h"
#include "game/ui/save_notice.h"
#include "game/ui/setting_popup.h"
#include "game/ui/ui_collect_effect.h"
#include "../../engine/test_engine.h"
#include "../garden/garden_view_fixture.h"

using namespace purrlox;
using engine::GameObject;

namespace {

// `part` unless it is the one the case leaves unwired.
template <typename T>
T* Wire(const std::string& drop, const char* name, T* part) {
  // Compares the text, not the pointers. An empty `drop` matches no name, so everything is wired.
  // The part itself has already been created either way; only the reference to it is withheld.
  return drop == name ? nullptr : part;
}

template <typename T>
T* Add(engine::Scene& s, GameObject* parent, const char* name) {
  // The component sits on a child object of its own, so it wakes apart from the dialog under test.
  return s.CreateObject(name, parent)->AddComponent<T>();
}

// One row of the table, built twice: once with an empty `drop` and once with `missing`. The three
// strings also form the expected error, so `missing` must match a name passed to Wire in `build`;
// otherwise nothing is left out and the error check fails.
struct Case {
  const char* object;
  const char* component;
  const char* missing;
  // Builds the component on an active object named `object`, wired but for `drop`.
  std::function<engine::Component*(engine::Scene&, const std::string& drop)> build;
  // What the fully wired component does once awake.
  std::function<void(engine::Component&, engine::Engine&)> wired;
  // Its callers on the half-wired one: nothing may reach the missing part.
  std::function<void(engine::Component&, engine::Engine&)> halfWired;
};

const Case kCases[] = {
    {"confirmPopup", "ConfirmPopup", "yesText",
     [](engine::Scene& s, const std::string& drop) {
       GameObject* root = s.CreateObject("confirmPopup");
       auto* c = root->AddComponent<ConfirmPopup>();
       c->parts = {Wire(drop, "content", Add<engine::Text>(s, root, "confirmContent")),
                   Wire(drop, "yesButton", Add<engine::Button>(s, root, "yesButton")),
                   Wire(drop, "noButton", Add<engine::Button>(s, root, "noButton")),
                   Wire(drop, "yesText", Add<engine::Text>(s, root, "yesText")),
                   Wire(drop, "noText", Add<engine::Text>(s, root, "noText"))};
       // Set up before it first wakes, as the leave question is.
       c->SetContent("Leave?");
       // In the half-wired pass yesText is already null here, so this call also checks a setup
       // made before the missing part has been reported.
       c->YesButtonSetup("Yes", [] {});
       return c;
     },
     [](engine::Component& c, engine::Engine&) {
       // The cast holds because `build` in the same row returned this type.
       auto& p = static_cast<ConfirmPopup&>(c).parts;
       EXPECT_EQ(p.content->text, "Leave?");
       EXPECT_EQ(p.yesText->text, "Yes");
     },
     [](engine::Component& c, engine::Engine&) {
       auto& popup = static_cast<ConfirmPopup&>(c);
       // The popup is disabled by now, yet its setup calls must still return normally, both for
       // the other button and for the content.
       popup.NoButtonSetup("No", [] {});
       popup.SetContent("Still?");
     }},
    {"noticePopup", "NotifyPopup", "text",
     [](engine::Scene& s, const std::string& drop) {
       GameObject* root = s.CreateObject("noticePopup");
       auto* n = root->AddComponent<NotifyPopup>();
       n->parts.text = Wire(drop, "text", Add<engine::Text>(s, root, "noticeText"));
       // Runs before waking in both passes, so in one of them there is no text to write to yet.
       n->Setup("Saved", 2);
       return n;
     },
     [](engine::Component& c, engine::Engine&) {
       EXPECT_EQ(static_cast<NotifyPopup&>(c).parts.text->text, "Saved") << "the setup before waking shows";
     },
     [](engine::Component& c, engine::Engine&) { static_cast<NotifyPopup&>(c).Setup("Again", 2); }},
    {"settingPopup", "SettingPopup", "tabs[1]",
     [](engine::Scene& s, const std::string& drop) {
       GameObject* root = s.CreateObject("settingPopup");
       auto* p = root->AddComponent<SettingPopup>();
       p->parts.soundBtn = Wire(drop, "soundBtn", Add<engine::Image>(s, root, "soundBtn"));
       p->parts.musicBtn = Wire(drop, "musicBtn", Add<engine::Image>(s, root, "musicBtn"));
       // One digit per page: the loop indexes this array up to kPageCount, so more pages need more
       // entries.
       const std::string index[] = {"0", "1", "2"};
       for (int i = 0; i < SettingPopup::kPageCount; ++i) {
         // The joined name is a temporary that lives until the end of this statement, long enough
         // for Wire to compare it.
         p->parts.pages[i] = Wire(drop, ("pages[" + index[i] + "]").c_str(), s.CreateObject("page", root));
         p->parts.tabs[i] = Wire(drop, ("tabs[" + index[i] + "]").c_str(), Add<engine::Image>(s, root, "tab"));
         p->parts.tabTexts[i] = Wire(drop, ("tabTexts[" + index[i] + "]").c_str(), Add<engine::Text>(s, root, "tabText"));
       }
       return p;
     },
     [](engine::Component& c, engine::Engine&) {
       auto& p = static_cast<SettingPopup&>(c);
       EXPECT_EQ(p.parts.soundBtn->sprite, p.soundOn);
       // Goes to the last page, so both the newly shown page and the hidden first one can be
       // checked.
       p.ShowPage(2);
       EXPECT_EQ(p.CurrentPage(), 2);
       EXPECT_TRUE(p.parts.pages[2]->activeSelf());
       EXPECT_FALSE(p.parts.pages[0]->activeSelf());
     },
     [](engine::Component& c, engine::Engine& e) {
       auto& p = static_cast<SettingPopup&>(c);
       p.ShowPage(1);
       // Page 1 is the one whose tab is missing. The request is refused as a whole, and the
       // current page stays at 0.
       EXPECT_EQ(p.CurrentPage(), 0);
       p.ChangeMusicOption();
       // Reading with a default of 1 means an unset key would give 1, so 0 proves that the toggle
       // stored its change.
       EXPECT_EQ(e.settings.GetInt("Music", 1), 0) << "the toggle's setting still flips";
     }},
    {"languagePopup", "LanguagePopup", "languageButtons[KOREAN]",
     [](engine::Scene& s, const std::string& drop) {
       GameObject* root = s.CreateObject("languagePopup");
       auto* p = root->AddComponent<LanguagePopup>();
       for (int value = 0; value < myLanguageCount; ++value) {
         GameObject* o = s.CreateObject("languageBtn", root);
         auto* b = o->AddComponent<LanguageButton>();
         b->thisLanguage = static_cast<MyLanguage>(value);
         // Each choice gets both of its own parts, so a missing part logged in this row can only
         // come from the popup.
         b->parts = {o->AddComponent<engine::Image>(), s.CreateObject("overlay", o)};
         p->parts.languageButtons[value] = b;
       }
       // The loop has filled all the slots; this clears slot 2 alone when the case asks for it,
       // and otherwise puts the same button back.
       p->parts.languageButtons[2] = Wire(drop, "languageButtons[KOREAN]", p->parts.languageButtons[2]);
       return p;
     },
     [](engine::Component& c, engine::Engine&) {
       // The popup marks its choices before they wake; each shows its mark once it does.
       auto& p = static_cast<LanguagePopup&>(c);
       // With no choice made in the test, value 0 is the one expected to carry the mark.
       for (int value = 0; value < myLanguageCount; ++value)
         EXPECT_EQ(p.parts.languageButtons[value]->parts.overlay->activeSelf(), value == 0) << value;
     },
     [](engine::Component& c, engine::Engine&) { static_cast<LanguagePopup&>(c).OnButtonLanguage(5); }},
    {"ratingCanvas", "RatingReminder", "content2",
     [](engine::Scene& s, const std::string& drop) {
       GameObject* root = s.CreateObject("ratingCanvas");
       auto* r = root->AddComponent<RatingReminder>();
       GameObject* popup = s.CreateObject("ratingPopup", root);
       r->parts = {Wire(drop, "reminderPopup", popup), Wire(drop, "content1", s.CreateObject("content1", popup)),
                   Wire(drop, "content2", s.CreateObject("content2", popup))};
       // Starts hidden, so the event handler is what has to show it.
       popup->SetActive(false);
       return r;
     },
     [](engine::Component& c, engine::Engine& e) {
       // Level 6 is a level that brings up the reminder with content2, the same part the other
       // pass leaves out.
       e.events.Raise(MMLevelUpEvent(6));
       auto& p = static_cast<RatingReminder&>(c).parts;
       EXPECT_TRUE(p.reminderPopup->activeSelf());
       EXPECT_TRUE(p.content2->activeSelf());
     },
     [](engine::Component& c, engine::Engine& e) {
       e.events.Raise(MMLevelUpEvent(6));
       // Reached through the object tree, where the popup is the first child created. It has to
       // stay hidden as a whole, though only one of its contents is missing.
       EXPECT_FALSE(c.gameObject().Children().front()->activeSelf()) << "a half-wired reminder does not ask";
     }},
    {"popup", "PopupAnimation", "animator",
     [](engine::Scene& s, const std::string& drop) {
       GameObject* root = s.CreateObject("popup");
       // The animator exists on the object in both passes; the half-wired one merely has no
       // reference to it, and must not go looking for it.
       auto* animator = root->AddComponent<engine::Animator>();
       auto* a = root->AddComponent<PopupAnimation>();
       a->parts.animator = Wire(drop, "animator", animator);
       return a;
     },
     [](engine::Component& c, engine::Engine&) {
       // Called on the object, as other code would, and not on the component.
       ClosePopup(c.gameObject());
       EXPECT_TRUE(static_cast<PopupAnimation&>(c).IsClosing()) << "the closing animation plays";
     },
     [](engine::Component& c, engine::Engine&) {
       ClosePopup(c.gameObject());
       EXPECT_FALSE(c.gameObject().activeSelf()) << "with no animator to play, the popup goes at once";
     }},
};

}  // namespace

TEST(DialogParts, AMissingPartIsReportedByNameAndWhatStillCallsTheDialogIsSafe) {
  for (const Case& c : kCases) {
    // The wired pass comes first and shows that the setup works, so an error in the second pass is
    // due to the dropped part.
    for (const std::string& drop : {std::string(), std::string(c.missing)}) {
      SCOPED_TRACE(std::string(c.component) + " without " + (drop.empty() ? "nothing" : drop));
      // A new engine for each pass keeps objects, settings and events from reaching the next one.
      testing_support::TestEngine t;
      engine::LogCapture log;
      // Parts are assigned after AddComponent, so waking has to wait for the end of the batch.
      // Otherwise even a fully wired component would be checked while its parts are still null.
      t->scene.BeginBatch();
      engine::Component* component = c.build(t->scene, drop);
      t->scene.EndBatch();
      // Waking happens with the batch; this frame lets the component start, which IsStarted checks
      // below.
      t->Frame(1.0f / 60);
      if (drop.empty()) {
        EXPECT_TRUE(component->isActiveAndEnabled());
        EXPECT_TRUE(component->IsStarted());
        EXPECT_FALSE(log.Contains("is missing its part"));
        c.wired(*component, *t);
      } else {
        // For the first row this reads "confirmPopup: ConfirmPopup is missing its part yesText".
        EXPECT_TRUE(log.Contains(std::string(c.object) + ": " + c.component + " is missing its part " + drop));
        int named = 0;
        for (const std::string& line : log.Lines()) named += line.find("is missing its part") != std::string::npos;
        // A count above one would mean a repeated report, or a helper component in the row that
        // was not fully wired.
        EXPECT_EQ(named, 1) << "only the missing part is named";
        EXPECT_FALSE(component->enabled());
        c.halfWired(*component, *t);
        // One more frame after the calls, so that work they may have left for later also runs
        // without the part.
        t->Frame(1.0f / 60);
      }
    }
  }
}

TEST(DialogParts, EveryDialogOfTheRealGardenWakesWithAllItsParts) {
  // Created before the garden, so errors logged while the scene is being built are captured as
  // well.
  engine::LogCapture log;
  garden_test::GardenView g;
  // The popups start hidden, so their parts are checked when each first opens.
  for (const char* popup : {"settingPopup", "infoPopup", "confirmPopup", "noticePopup", "ratingPopup", "languagePopup"}) {
    SCOPED_TRACE(popup);
    GameObject* o = g.Any(popup);
    // Stops the test here, since the pointer is used on the next line.
    ASSERT_NE(o, nullptr);
    o->SetActive(true);
    g.Frames(2);
    // Looks at the components on the popup object itself. Those on its children are covered by the
    // log check at the end.
    for (const auto& c : o->Components()) EXPECT_TRUE(c->isActiveAndEnabled());
  }
  // The loop leaves the popups open, which these checks need: a component on a hidden object is
  // not active.
  EXPECT_TRUE(g.Any("settingPopup")->GetComponent<SettingPopup>()->isActiveAndEnabled());
  EXPECT_TRUE(g.Any("infoPopup")->GetComponent<InfoPopup>()->isActiveAndEnabled());
  EXPECT_TRUE(g.Any("languagePopup")->GetComponent<LanguagePopup>()->isActiveAndEnabled());
  EXPECT_TRUE(g.Any("languageBtn3")->GetComponent<LanguageButton>()->isActiveAndEnabled());
  // This object and the two canvases below are not opened by the loop, so they have to be awake
  // from the garden's own start.
  EXPECT_TRUE(g.Any("KeyboardShortcuts")->GetComponent<KeyboardShortcuts>()->isActiveAndEnabled());
  EXPECT_TRUE(g.Any("SaveNoticeCanvas")->GetComponent<SaveNotice>()->isActiveAndEnabled());
  EXPECT_TRUE(g.Any("DialogCanvas")->GetComponent<RatingReminder>()->isActiveAndEnabled());
  EXPECT_NE(UICollectEffect::Instance(g.e()), nullptr);
  // Scans the whole log from the garden's creation on and prints the offending line, which names
  // the object and the part.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("is missing its part"), std::string::npos) << line;
}
