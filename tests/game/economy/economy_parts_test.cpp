// The economy's windows, rows and baskets check their parts once, when they wake or
// when another component first calls into them while still hidden: a missing part is
// an error naming the object, the component and the part; the component stays
// disabled, a popup stays hidden, and calls into it do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/economy/basket.h"
#include "game/economy/boost_offer_requests.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/economy/new_cat_popup.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"
#include "game/economy/x2_gold_popup.h"
#include "game/economy/x5_gold_popup.h"
#include "game/core/ui_kit.h"
#include "../garden_scene_fixture.h"
#include "../../engine/test_engine.h"

using namespace purrlox;
using engine::GameObject;

namespace {
// Builds economy components by hand, with one named part left out when asked, and checks how they
// report it. The Wire functions attach a component and fill its parts through Wiring, and the
// tests then wake it, call it or raise events at it and count the log lines holding this phrase.
// Parts are assigned after AddComponent, so wiring runs inside a scene batch or on a hidden
// object; otherwise a component could wake and check itself before its parts are set. The last
// test opens the real garden's windows instead.
constexpr const char* kMissing = "is missing its part";

// Counts lines, not occurrences. The lines are held in a local because begin and end must come
// from the same container.
int CountLines(const engine::LogCapture& log, const std::string& part) {
  const auto lines = log.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// Builds the component's parts under `root`, leaving out the one named `drop`.
struct Wiring {
  // Scene and root are borrowed; a Wiring is only a short-lived argument to the Wire functions.
  engine::Scene& s;
  GameObject* root;
  // When this is empty it matches no part name, and everything is wired.
  std::string drop;

  template <typename T>
  T* Part(const char* name, T* made) const {
    // Only the pointer is withheld. The object was already created as the argument, so a dropped
    // part still exists in the scene while the component's field is null.
    return drop == name ? nullptr : made;
  }
  GameObject* Object(const char* name) const { return Part(name, s.CreateObject(name, root)); }
  engine::Text* Text(const char* name) const {
    return Part(name, s.CreateObject(name, root)->AddComponent<engine::Text>());
  }
  engine::Image* Image(const char* name) const {
    return Part(name, s.CreateObject(name, root)->AddComponent<engine::Image>());
  }
  engine::Button* Button(const char* name) const {
    return Part(name, s.CreateObject(name, root)->AddComponent<engine::Button>());
  }
};

engine::Component* WireBoostOffers(const Wiring& w) {
  auto* requests = w.root->AddComponent<BoostOfferRequests>();
  GameObject* x2 = w.s.CreateObject("x2NotE");
  GameObject* x5 = w.s.CreateObject("x5Popup");
  // Both popups are hidden before their components are added, so they do not wake here. Their own
  // parts are left unset, which goes unreported until something opens or calls them.
  x2->SetActive(false);
  x5->SetActive(false);
  requests->parts.x2Popup = w.Part("x2Popup", x2->AddComponent<X2GoldPopup>());
  requests->parts.x5Popup = w.Part("x5Popup", x5->AddComponent<X5GoldPopup>());
  return requests;
}

// Kept apart from WireX5Popup so that a popup already made by WireBoostOffers can be completed as
// well.
void WireX5Parts(X5GoldPopup& popup, const Wiring& w) {
  popup.parts.successPopup = w.Object("successPopup");
  popup.parts.x5Button = w.Button("x5Button");
  popup.parts.x5Image = w.Image("x5Image");
}

engine::Component* WireX5Popup(const Wiring& w) {
  auto* popup = w.root->AddComponent<X5GoldPopup>();
  WireX5Parts(*popup, w);
  return popup;
}

engine::Component* WireNewCatPopup(const Wiring& w) {
  auto* popup = w.root->AddComponent<NewCatPopup>();
  popup->parts.resultCat = w.Image("resultCat");
  popup->parts.progressRevenue = w.Image("progressRevenue");
  popup->parts.progressSpeed = w.Image("progressSpeed");
  popup->parts.nameText = w.Text("nameText");
  popup->parts.levelText = w.Text("levelText");
  return popup;
}

engine::Component* WireBasket(const Wiring& w) {
  auto* basket = w.root->AddComponent<Basket>();
  // The spot is an object of its own, not a child of the basket, as it is a separate component the
  // basket refers to.
  basket->parts.fishingSpotEconomy =
      w.Part("fishingSpotEconomy", w.s.CreateObject("Spot")->AddComponent<FishingSpotEconomy>());
  basket->parts.fullEffect = w.Object("fullEffect");
  basket->parts.fullText = w.Object("fullText");
  return basket;
}

// One shop entry of the template, as the shop's wiring builds it.
void WireEntry(GameObject& row, const std::string& drop) {
  // The row acts as its own root, so the parts land under whichever entry is being built.
  const Wiring w{row.scene(), &row, drop};
  ShopItem::Parts& p = row.AddComponent<ShopItem>()->parts;
  p.itemImage = w.Image("itemImage");
  p.priceText = w.Text("priceText");
  p.levelText = w.Text("levelText");
  p.nameText = w.Text("nameText");
  // The discount label sits in its badge.
  GameObject* badge = w.Object("discount");
  // The label hangs under the badge instead of the row, so the Text helper does not fit; going
  // through Part keeps it droppable by name.
  p.discountText = w.Part("discountText", w.s.CreateObject("discountText", badge)->AddComponent<engine::Text>());
  p.goldSpeedText = w.Text("goldSpeedText");
  p.buyButton = w.Button("buyButton");
  p.gemButton = w.Button("gemButton");
  p.infomation = w.Button("infomation");
  p.lockButton = w.Button("lockButton");
  p.adsButton = w.Button("adsButton");
}

// A shop whose entry template leaves out `entryDrop`, selling three levels.
ShopUI* WireShop(engine::Scene& s, const std::string& entryDrop, CatPrice& prices) {
  GameObject* root = s.CreateObject("ShopUI");
  // The shop itself is always wired whole. The dropped name goes to the entry template alone, so a
  // report can only come from an entry.
  const Wiring w{s, root, ""};
  auto* shop = root->AddComponent<ShopUI>();
  ShopUI::Parts& p = shop->parts;
  p.ShopView = w.Object("ShopView");
  // Hidden before the container is made beneath it, so entries created there stay asleep until the
  // shop is opened.
  p.ShopView->SetActive(false);
  p.shopContainer = s.CreateObject("shopContainer", p.ShopView);
  // The name is captured by value because the prefab is stored in the shop and runs later, after
  // this function has returned.
  p.shopItem = engine::Prefab{"ShopItem", [entryDrop](GameObject& row) { WireEntry(row, entryDrop); }};
  p.fullSlotPopup = w.Object("fullSlotPopup");
  p.quickBuyButton = w.Button("quickBuyButton");
  p.quickBuyIcon = w.Image("quickBuyIcon");
  p.quickBuyPrice = w.Text("quickBuyPrice");
  p.otherButton = w.Button("otherButton");
  p.freeText = w.Object("freeText");
  p.newCatPopup = w.Object("newCatPopup");
  p.freeOfferUI = w.Object("freeOfferUI");
  p.buildEffect = w.Object("buildEffect");
  // Prices rise with the level, 100, 200 and 300, and each row of the table should become one
  // entry.
  for (int level = 1; level <= 3; ++level)
    prices.dataArray.push_back({"cat" + std::to_string(level), 100.0 * level, 1.1f, level});
  // The shop keeps only a pointer, so the caller's table has to stay alive while the shop runs.
  shop->catPrice = &prices;
  return shop;
}
}  // namespace

TEST(EconomyParts, AMissingPartIsReportedByNameWhenTheComponentWakes) {
  struct Case {
    const char* component;
    const char* missing;
    bool popup;  // a popup that is not whole hides itself
    std::function<engine::Component*(const Wiring&)> wire;
  };
  const Case cases[] = {
      {"BoostOfferRequests", "x5Popup", false, WireBoostOffers},
      {"X5GoldPopup", "x5Image", true, WireX5Popup},
      {"NewCatPopup", "nameText", true, WireNewCatPopup},
      {"Basket", "fishingSpotEconomy", false, WireBasket},
  };
  // Each component runs twice, in a fresh engine. The whole run proves the wiring is complete, so
  // the single report in the other run can only come from the dropped part.
  for (const Case& c : cases)
    for (const std::string drop : {"", c.missing}) {
      SCOPED_TRACE(std::string(c.component) + " without '" + drop + "'");
      testing_support::TestEngine t;
      engine::LogCapture log;
      // The batch holds back waking until the parts are assigned; the check then runs on the
      // finished component.
      t->scene.BeginBatch();
      GameObject* root = t->scene.CreateObject("Holder");
      engine::Component* component = c.wire(Wiring{t->scene, root, drop});
      t->scene.EndBatch();
      // One frame is needed for IsStarted to become true.
      t->Frame(1.0f / 60);
      if (drop.empty()) {
        EXPECT_TRUE(component->isActiveAndEnabled());
        EXPECT_TRUE(component->IsStarted());
        EXPECT_FALSE(log.Contains(kMissing));
      } else {
        // The full line reads, for example, "Holder: Basket is missing its part
        // fishingSpotEconomy".
        EXPECT_EQ(CountLines(log, std::string("Holder: ") + c.component + " " + kMissing + " " + drop), 1);
        EXPECT_EQ(CountLines(log, kMissing), 1) << "only the missing part is named";
        EXPECT_FALSE(component->enabled());
        // A popup switches its whole object off, while other components only disable themselves
        // and leave the object active.
        EXPECT_EQ(root->activeSelf(), !c.popup);
      }
    }
}

TEST(EconomyParts, APopupFilledInBeforeItIsFirstShownIsCheckedOnce) {
  for (const std::string drop : {"", "nameText"}) {
    SCOPED_TRACE("without '" + drop + "'");
    testing_support::TestEngine t;
    engine::LogCapture log;
    GameObject* root = t->scene.CreateObject("newCatPopup");
    // Hidden before wiring, so no batch is needed: the first Setup call is the first thing that
    // can trigger the check.
    root->SetActive(false);
    auto* popup = static_cast<NewCatPopup*>(WireNewCatPopup(Wiring{t->scene, root, drop}));
    popup->Setup(3);  // the shop fills the popup in, then shows it
    root->SetActive(true);
    t->Frame(1.0f / 60);
    // A second fill-in after waking. A whole popup must take the new level, and a broken one must
    // neither report again nor change.
    popup->Setup(4);
    if (drop.empty()) {
      EXPECT_EQ(popup->parts.levelText->text, "Lv.4");
      EXPECT_TRUE(root->activeSelf());
      EXPECT_FALSE(log.Contains(kMissing));
    } else {
      // There were three occasions to report: the first Setup, the activation and the second
      // Setup.
      EXPECT_EQ(CountLines(log, "newCatPopup: NewCatPopup is missing its part nameText"), 1)
          << "checked at the first call, not again when it wakes";
      // The level label itself is wired here, so its empty text shows that Setup stopped before
      // filling in even the parts it has.
      EXPECT_EQ(popup->parts.levelText->text, "") << "a popup that is not whole is not filled in";
      EXPECT_FALSE(root->activeSelf()) << "nor shown";
    }
  }
}

TEST(EconomyParts, AnOfferThatIsNotWholeIsNeverOpened) {
  testing_support::TestEngine t;
  engine::LogCapture log;
  t->scene.BeginBatch();
  GameObject* root = t->scene.CreateObject("BoostOffers");
  auto* requests = static_cast<BoostOfferRequests*>(WireBoostOffers(Wiring{t->scene, root, ""}));
  auto* x2 = requests->parts.x2Popup;
  X5GoldPopup* x5 = requests->parts.x5Popup;
  WireX5Parts(*x5, Wiring{t->scene, &x5->gameObject(), ""});  // the x5 offer is whole, the x2 offer has no parts
  t->scene.EndBatch();
  // The second round shows that the result of the check is remembered: checking at each opening
  // would log twelve lines instead of six.
  for (int opening = 0; opening < 2; ++opening) {
    t->events.Raise(OpenX2OfferEvent{true});
    t->events.Raise(OpenX5OfferEvent{});
    t->Frame(1.0f / 60);
    EXPECT_FALSE(x2->gameObject().activeSelf()) << "opening " << opening;
    EXPECT_TRUE(x5->gameObject().activeSelf()) << "opening " << opening;
    // Closed by hand, so the next round proves that the event opens it again.
    x5->gameObject().SetActive(false);
  }
  EXPECT_EQ(CountLines(log, "x2NotE: X2GoldPopup is missing its part"), 6) << "its six parts, named once";
  // The same total without the object name, so neither the x5 popup nor the requests component
  // reported anything.
  EXPECT_EQ(CountLines(log, kMissing), 6);
}

TEST(EconomyParts, AShopEntryTemplateMissingAPartLeavesTheListEmpty) {
  for (const std::string drop : {"", "priceText", "adsButton"}) {
    SCOPED_TRACE("entries without '" + drop + "'");
    testing_support::TestEngine t;
    engine::LogCapture log;
    CatPrice prices;
    t->scene.BeginBatch();
    ShopUI* shop = WireShop(t->scene, drop, prices);
    t->scene.EndBatch();
    t->Frame(1.0f / 60);
    // A broken entry template does not disable the shop; only its list suffers.
    ASSERT_TRUE(shop->isActiveAndEnabled());
    // The entries stay hidden in the closed window, and the quick buy and the gold
    // changes reach them there.
    t->events.Raise(MMGoldChangeEvent(1000));
    // Runs while the window is still closed, so the entries are called into before they have ever
    // woken.
    shop->QuickBuy();
    shop->OpenShopView();
    t->Frame(1.0f / 60);
    t->Frame(1.0f / 60);
    if (drop.empty()) {
      // Stops the test here if the count is wrong, since the lookup by level below is
      // dereferenced.
      ASSERT_EQ(shop->itemsList.size(), 3u);
      EXPECT_EQ(shop->parts.shopContainer->Children().size(), 3u);
      EXPECT_EQ(shop->ItemOfLevel(2)->parts.levelText->text, "2");
      EXPECT_FALSE(log.Contains(kMissing));
    } else {
      EXPECT_TRUE(shop->itemsList.empty());
      EXPECT_TRUE(shop->parts.shopContainer->Children().empty()) << "the broken entry is taken down";
      // Three levels are on sale, so checking the template anew for each would log three lines.
      EXPECT_EQ(CountLines(log, kMissing), 1) << "one line for the template, not one per level";
      EXPECT_TRUE(log.Contains("ShopItem " + std::string(kMissing) + " " + drop));
      EXPECT_TRUE(log.Contains("quick buy: the shop has no entries"));
    }
  }
}

// The garden's economy windows start hidden, so they wake only when first shown:
// each one, opened in the real garden, is whole and stays open.
TEST(EconomyParts, EveryEconomyWindowOfTheRealGardenIsWhole) {
  // Capturing starts before the garden is built, so reports made during its construction count
  // too.
  engine::LogCapture log;
  testing_support::GardenScene g(1.0f / 30);
  for (const char* name : {"ShopView", "BoosterPopup", "boosterInforPopup", "RewardPopup", "newCatPopup",
                           "freeOfferUI", "x2NotE", "x5Popup", "offLineGoldPopup"}) {
    SCOPED_TRACE(name);
    // The search has to reach inactive objects, as these windows start hidden.
    GameObject* window = ui_kit::FindAny(g.e().scene, name);
    ASSERT_NE(window, nullptr);
    window->SetActive(true);
    g.Frames(2);
    // A popup that lacks a part hides itself, so still being active after two frames is itself a
    // check.
    EXPECT_TRUE(window->activeSelf());
  }
  // Checked line by line, so a failure prints the report that names the object and the part.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(kMissing), std::string::npos) << line;
}
