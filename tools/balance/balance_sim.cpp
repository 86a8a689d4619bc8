// Balance simulator: a bot plays the real game headless through the engine and the
// script driver at a large time step, as an attentive player would: it follows
// the shop's tutorial, closes popups, opens eggs, merges the highest pair it has,
// keeps the fishing spots filled with its best cats, presses the quick-buy button whenever it can pay,
// taps full baskets when nothing else is to do, and recycles its lowest cat only
// when the board is full without a pair. It prints when each player level and
// each cat level was reached, and over time the gold per second and how much of
// the board (its shown spots) held cats, as Markdown tables; then when each mission
// of the mission table was complete (the bot claims nothing, watches no videos and
// starts no boosts, so those missions stay open).
//
//   balance_sim [--hours H] [--dt SECONDS] [--think SECONDS] [--sample MINUTES] [--csv FILE]
//
// --csv also writes the samples (game seconds, gold per second, player level) as
// CSV, which plot_progression.py draws as a PNG.
//
// The first start is the tutorial's end state: fishing spots 12 and 13 open, the
// first two quick buys free.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/driver.h"
#include "app/game.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/popup_layer.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/economy/gold_controller.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"
#include "game/config/tables.h"
#include "game/missions/mission_kinds.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/onboarding/tutorial_shop.h"
#include "game/persistence/data_key.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"

namespace {
using namespace purrlox;

struct Settings {
  double hours = 8;
  float dt = 0.25f;
  double think = 1.0;   // game seconds between the bot's decisions
  double sample = 30;   // minutes between gold-per-second samples
  std::string csv;      // where the samples go as CSV; empty: nowhere
};

bool ParseArgs(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    if (a == "--csv") {
      s.csv = argv[++i];
      continue;
    }
    const double v = std::atof(argv[++i]);
    if (v <= 0) return false;
    if (a == "--hours") s.hours = v;
    else if (a == "--dt") s.dt = static_cast<float>(v);
    else if (a == "--think") s.think = v;
    else if (a == "--sample") s.sample = v;
    else return false;
  }
  return true;
}

std::string Clock(double seconds) {
  const long total = static_cast<long>(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  return buf;
}

std::string Short(double v) {
  char buf[32];
  const char* units[] = {"", "K", "M", "B", "T", "aa", "ab", "ac"};
  int u = 0;
  while (v >= 1000 && u < 7) {
    v /= 1000;
    ++u;
  }
  std::snprintf(buf, sizeof buf, u ? "%.2f%s" : "%.1f%s", v, units[u]);
  return buf;
}

class Bot {
 public:
  Bot(Game& g, ScriptDriver& d) : driver(d), e(g.engine()) {}

  // Runs one decision: the first useful action, through the driver. False when there was nothing to do.
  bool Act() {
    // The garden is never reloaded here: its manager and shop are looked up once.
    if (!manager) manager = e.scene.FindObjectOfType<SpotManager>();
    if (!shop) shop = e.scene.FindObjectOfType<ShopUI>();
    if (!manager || !shop) return false;
    if (FollowShopTutorial()) return true;
    if (ClosePopups()) return true;
    if (OpenEgg()) return true;
    if (MergeHighestPair()) return true;
    if (FillFishing()) return true;
    if (Buy()) return true;
    // Full baskets pay out by themselves after the rest; a tap only saves the rest.
    if (EmptyFullBasket()) return true;
    return RecycleWhenStuck();
  }

 private:
  struct Named {
    bool listed = false;
    uint64_t newest = 0;  // the newest object's id at the last look
    std::vector<std::weak_ptr<engine::GameObject>> objects;
  };

  bool Run(const std::string& line) {
    return driver.RunLine(line, ++lineNumber);
  }

  // Calls f for each shown spot in board order until f returns true; true then.
  template <typename F>
  bool ForShown(F&& f) const {
    for (Spot* s : manager->spots)
      if (s->IsShown() && f(s)) return true;
    return false;
  }

  // Each popup the bot may meet and the button it answers it with: it takes no offer.
  static constexpr std::pair<const char*, const char*> kAnswers[] = {
      {"RewardPopup", "closeRewardBtn"},       {"fullSlotPopup", "closeFullSlotBtn"},
      {"freeOfferUI", "exitButton"},           {"newCatPopup", "closeNewCatBtn"},
      {"x2NotE", "closeX2Btn"},                {"x5Popup", "closeX5Btn"},
      {"x2SuccessPopup", "x2SuccessPopupOkBtn"}, {"x5SuccessPopup", "x5SuccessPopupOkBtn"},
      {"fusionPopup", "closeFusionBtn"}};
  static constexpr size_t kAnswerCount = std::size(kAnswers);

  bool ClosePopups() {
    // The top modal popup first: one the bot knows gets its answer, any other (a rating
    // request, a booster) is closed with Escape, as a player would.
    if (engine::PopupLayer* top = engine::PopupLayer::Top(e)) {
      const std::string& name = top->gameObject().name;
      const auto* answer = std::find_if(std::begin(kAnswers), std::end(kAnswers),
                                        [&](const auto& a) { return name == a.first; });
      if (answer == std::end(kAnswers)) return Run("key Escape");
      const size_t i = static_cast<size_t>(answer - std::begin(kAnswers));
      engine::GameObject* o = FindShown(buttons[i], answer->second);
      auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
      return !b || !b->IsInteractable() || Run(std::string("press ") + answer->second);
    }
    for (size_t i = 0; i < kAnswerCount; ++i) {
      const auto& [popup, button] = kAnswers[i];
      if (!FindShown(popups[i], popup)) continue;
      // A button that shows after a delay is waited for.
      engine::GameObject* o = FindShown(buttons[i], button);
      auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
      return !b || !b->IsInteractable() || Run(std::string("press ") + button);
    }
    return false;
  }

  // What Scene::Find gives (the first shown object of that name, in creation order) for
  // the names asked about on every decision, without a walk over every object each
  // time: the objects of each name are listed once, and objects created since the
  // last look (they come last, with higher ids) are added.
  engine::GameObject* FindShown(Named& n, std::string_view name) {
    const auto& all = e.scene.Objects();
    const uint64_t newest = all.empty() ? 0 : all.back()->Id();
    if (!n.listed || n.newest != newest) {
      size_t from = all.size();
      while (from > 0 && (!n.listed || all[from - 1]->Id() > n.newest)) --from;
      n.listed = true;
      for (size_t i = from; i < all.size(); ++i)
        if (all[i]->name == name) n.objects.push_back(all[i]);
      n.newest = newest;
      std::erase_if(n.objects, [](const std::weak_ptr<engine::GameObject>& w) { return w.expired(); });
    }
    for (const auto& w : n.objects)
      if (auto o = w.lock(); o && !o->IsDestroyed() && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
  }

  // The shop's tutorial masks the board until it is followed: the bot presses what it points at.
  bool FollowShopTutorial() {
    if (!tutorialShop) tutorialShop = e.scene.FindObjectOfType<TutorialShop>();
    if (!tutorialShop || !tutorialShop->tutStart) return false;
    const TutorialExpect x = tutorialShop->CurrentExpect();
    if (x.kind == TutorialExpect::Kind::Press) {
      // A popup the bot opened on the way (a booster's) is closed first, as a player would with Escape.
      engine::GameObject* target = e.scene.Find(x.target);
      if (target && engine::PopupLayer::IsCovered(*target)) return Run("key Escape");
      return Run("press " + x.target);
    }
    return x.kind == TutorialExpect::Kind::Wait;
  }

  bool OpenEgg() {
    Spot* egg = nullptr;
    ForShown([&](Spot* s) { return s->cat && s->cat->isEgg && (egg = s); });
    return egg && Run("tap-spot " + std::to_string(egg->ID));
  }

  bool EmptyFullBasket() {
    for (Spot* s : manager->fishingSpots) {
      if (!s->IsShown() || !s->cat) continue;
      auto* economy = s->gameObject().GetComponent<FishingSpotEconomy>();
      if (economy && economy->goldInSpot > 0 && economy->goldInSpot >= economy->GetMaxGold())
        return Run("tap Basket" + std::to_string(s->ID));
    }
    return false;
  }

  // The highest level that two shown cats share (below the last level), and of its
  // cats the first two in board order, board cats before fishing ones: the second is
  // the one that stays, and it should be a fishing one, so the merged cat keeps fishing.
  bool MergeHighestPair() {
    auto mergeable = [](const Spot* s) { return s->cat && !s->cat->isEgg && s->cat->level < 30; };
    candidates.clear();
    ForShown([&](Spot* s) {
      if (mergeable(s)) candidates.push_back(s);
      return false;
    });
    int count[30] = {};  // cats per level; level 30 never merges
    for (const Spot* s : candidates) ++count[s->cat->level];
    int best = 29;
    while (best > 0 && count[best] < 2) --best;
    if (best == 0) return false;
    Spot* pair[2] = {nullptr, nullptr};
    int taken = 0;
    for (const bool fishing : {false, true})
      for (Spot* s : candidates)
        if (taken < 2 && s->isFishingSpot == fishing && s->cat->level == best) pair[taken++] = s;
    return Run("drag " + std::to_string(pair[0]->ID) + " " + std::to_string(pair[1]->ID));
  }

  bool FillFishing() {
    Spot* best = nullptr;
    ForShown([&](Spot* s) {
      if (!s->isFishingSpot && s->cat && !s->cat->isEgg && (!best || s->cat->level > best->cat->level)) best = s;
      return false;
    });
    if (!best) return false;
    Spot* weakest = nullptr;
    for (Spot* s : manager->fishingSpots) {
      if (!s->IsShown()) continue;
      if (!s->cat) return Run("drag " + std::to_string(best->ID) + " " + std::to_string(s->ID));
      if (!weakest || s->cat->level < weakest->cat->level) weakest = s;
    }
    if (weakest && best->cat->level > weakest->cat->level)
      return Run("drag " + std::to_string(best->ID) + " " + std::to_string(weakest->ID));
    return false;
  }

  bool Buy() {
    engine::Button* quick = shop->parts.quickBuyButton;
    if (!quick || !quick->IsInteractable() || manager->FindEmptySpots().empty()) return false;
    if (!SaveData::isTutorialBuy(e)) {
      ShopItem* item = shop->ItemOfLevel(shop->FindQuickBuyCat());
      if (!item || Singleton<GoldController>::Instance(e)->GetGold() < item->GetPriceWithDiscount()) return false;
    }
    return Run("press quickBuyButton");
  }

  bool RecycleWhenStuck() {
    if (!manager->FindEmptySpots().empty()) return false;
    Spot* lowest = nullptr;
    ForShown([&](Spot* s) {
      if (!s->isFishingSpot && s->cat && !s->cat->isEgg && (!lowest || s->cat->level < lowest->cat->level)) lowest = s;
      return false;
    });
    return lowest && Run("drag-to " + std::to_string(lowest->ID) + " Recycle");
  }

  ScriptDriver& driver;
  engine::Engine& e;
  SpotManager* manager = nullptr;
  ShopUI* shop = nullptr;
  TutorialShop* tutorialShop = nullptr;
  // The objects of each popup's and each answer button's name, as kAnswers lists them.
  Named popups[kAnswerCount];
  Named buttons[kAnswerCount];
  std::vector<Spot*> candidates;  // MergeHighestPair's, kept to spare an allocation a decision
  int lineNumber = 0;
};
}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!ParseArgs(argc, argv, settings)) {
    std::cerr << "usage: balance_sim [--hours H] [--dt SECONDS] [--think SECONDS] [--sample MINUTES] [--csv FILE]\n";
    return 2;
  }
  namespace fs = std::filesystem;
  // The bot's saves are thrown away at the end, so they go to memory where there is
  // one: every save waits for the disk otherwise, which is most of a run on a busy disk.
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("purrlox-balance-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);

  // The game's log would drown the table; only the bot's driver errors matter.
  engine::Debug::SetSink([](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) std::cerr << line << "\n";
  });
  const auto wallStart = std::chrono::steady_clock::now();
  std::vector<std::pair<int, double>> playerLevels, catLevels;
  // Per sample: game time, gold per second, and how full the shown spots were on
  // average over the bot's decisions since the last sample.
  struct Sample {
    double time, goldPerSecond, boardUse;
    int level;
  };
  std::vector<Sample> samples;
  // Per mission row in table order: its row and when its entry first reached the target
  // (-1: never), and the count at the end.
  struct MissionRun {
    Mission row;
    double at;
    int count;
  };
  std::vector<MissionRun> missionsDone;
  {
    Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.contentDir = PURRLOX_CONTENT_DIR;
    o.now = "2026-03-10T09:00:00";
    o.dt = settings.dt;
    Game game(o);
    std::ostringstream sink;
    ScriptDriver driver(game, sink, std::cerr);
    engine::Engine& e = game.engine();
    driver.RunLine("set-pref Tutorial_1 1", 0);
    driver.RunLine("set-pref Tutorial_2 1", 0);
    game.Step();
    // What the tutorial leaves behind: the first two fishing spots.
    if (auto* manager = e.scene.FindObjectOfType<SpotManager>()) {
      manager->UnlockFishingSpot(12);
      manager->UnlockFishingSpot(13);
    }
    auto* data = ServiceCenter::instance(e)->GetService<DataService>();
    PlayerData* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
    auto* progress = data->GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
    auto* table = data->GetSingleData<MissionCollection>(DataKey::MiSSION_COLLECTION);
    if (table)
      for (const Mission& m : table->list) missionsDone.push_back({m, -1.0, 0});
    // Each progress entry's row, matched by ID again only when the IDs change: the
    // check runs after every decision. The rows are those of missionsDone, in order.
    MissionRows rows;
    auto checkMissions = [&] {
      if (!progress || !table) return;
      const std::vector<const Mission*>& rowOf = rows.Of(*progress, *table);
      for (size_t i = 0; i < rowOf.size(); ++i) {
        if (!rowOf[i]) continue;
        auto& [row, at, count] = missionsDone[static_cast<size_t>(rowOf[i] - table->list.data())];
        const MissionData& d = progress->list[i];
        count = d.process;
        if (at < 0 && IsMissionFinished(d, row)) at = e.time.time;
      }
    };
    Bot bot(game, driver);
    int lastLevel = player->level, lastCat = SaveData::HighestCatUnlock(e);
    const double end = settings.hours * 3600;
    double nextSample = 0;
    int decisions = 0;
    double use = 0;
    auto sample = [&] {
      if (!samples.empty() && samples.back().time >= e.time.time) return;
      samples.push_back({e.time.time, Singleton<GoldController>::Instance(e)->CalculateGoldAvg(),
                         decisions ? use / decisions : 0, player->level});
      decisions = 0;
      use = 0;
    };
    auto* spotManager = e.scene.FindObjectOfType<SpotManager>();
    while (e.time.time < end) {
      if (auto* manager = spotManager) {
        int shown = 0, taken = 0;
        for (Spot* s : manager->spots)
          if (s->IsShown()) {
            ++shown;
            taken += s->cat != nullptr;
          }
        use += shown ? static_cast<double>(taken) / shown : 0;
        ++decisions;
      }
      const bool acted = bot.Act();
      if (!acted) game.RunFor(settings.think);
      else game.RunFor(settings.think / 2);
      if (player->level != lastLevel) playerLevels.push_back({lastLevel = player->level, e.time.time});
      if (int cat = SaveData::HighestCatUnlock(e); cat != lastCat) catLevels.push_back({lastCat = cat, e.time.time});
      checkMissions();
      if (e.time.time >= nextSample) {
        sample();
        nextSample += settings.sample * 60;
      }
    }
    sample();
    std::cout << "Final: player level " << player->level << ", cat level " << SaveData::HighestCatUnlock(e)
              << ", gold " << Short(player->Gold) << ", gems " << player->Gem << "\n\n";
  }
  fs::remove_all(dir);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  std::cout << "| player level | reached at |\n|---:|---:|\n";
  for (auto& [level, t] : playerLevels) std::cout << "| " << level << " | " << Clock(t) << " |\n";
  std::cout << "\n| cat level | reached at |\n|---:|---:|\n";
  for (auto& [level, t] : catLevels) std::cout << "| " << level << " | " << Clock(t) << " |\n";
  std::cout << "\n| game time | gold per second | board in use |\n|---:|---:|---:|\n";
  for (size_t i = 1; i < samples.size(); ++i)
    std::cout << "| " << Clock(samples[i].time) << " | " << Short(samples[i].goldPerSecond) << " | "
              << static_cast<int>(samples[i].boardUse * 100 + 0.5) << " % |\n";
  std::cout << "\n| mission | kind | target | complete at (or count reached) |\n|---|---|---:|---:|\n";
  for (auto& [row, at, count] : missionsDone)
    std::cout << "| " << row.ID << (row.missionType == MissionType::Daily ? " (daily)" : "") << " | "
              << MissionKindName(row.kind) << (row.kind == MissionKind::CreatedCat ? " " + std::to_string(row.catLevel) : "")
              << " | " << row.target << " | " << (at >= 0 ? Clock(at) : "- (" + std::to_string(count) + ")") << " |\n";
  if (!settings.csv.empty()) {
    std::ofstream csv(settings.csv);
    csv << "seconds,gold_per_second,player_level\n";
    for (const Sample& s : samples) csv << s.time << "," << s.goldPerSecond << "," << s.level << "\n";
    if (!csv) std::cerr << "could not write " << settings.csv << "\n";
  }
  std::fprintf(stderr, "simulated %.1f game hours in %.1f s (dt %.3f s)\n", settings.hours, wall, settings.dt);
  return 0;
}
