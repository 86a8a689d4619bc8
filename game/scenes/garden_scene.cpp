#include "game/scenes/garden_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/ads/ads_builder.h"
#include "game/onboarding/onboarding_builder.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/scenes/loading_scene.h"
#include "game/ads/cross_promote_builder.h"
#include "game/board/board_builder.h"
#include "game/economy/economy_builder.h"
#include "game/economy/offers_builder.h"
#include "game/economy/shop_builder.h"
#include "game/garden/garden_builder.h"
#include "game/garden/garden_life_builder.h"
#include "game/missions/mission_builder.h"
#include "game/scenes/data_load_support.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/persistence/backup_data.h"
#include "game/social/social_builder.h"
#include "game/saves/saves_builder.h"
#include "game/ui/language_builder.h"
#include "game/ui/save_notice.h"
#include "game/ui/hud_builder.h"
#include "game/ui/sound_builder.h"

namespace purrlox {

namespace {
// The design view: 10.8 world units wide (1080 design pixels), portrait.
constexpr float kDesignHalfHeight = 9.6f;

void BuildCore(engine::Engine& e, GardenParts& parts) {
  auto& s = e.scene;
  // The startup loader is created first so that its Awake runs before any other.
  auto* loaderObject = s.CreateObject("DataLoadSupport");
  parts.loader = loaderObject->AddComponent<DataLoadSupport>();
  parts.serviceCenter = s.CreateObject("ServiceCenter")->AddComponent<ServiceCenter>();
  parts.backupData = s.CreateObject("BackupData")->AddComponent<BackupData>();
  parts.loader->serviceCenter = parts.serviceCenter;
  parts.loader->backupData = parts.backupData;

  parts.camera = s.CreateObject("Main Camera");
  auto* cam = parts.camera->AddComponent<engine::Camera>();
  cam->orthographicSize = kDesignHalfHeight;

  parts.pools = s.CreateObject("PoolingSystem")->AddComponent<PoolingSystem>();
}
}  // namespace

void BuildGardenScene(engine::Engine& e) {
  // Before anything reads them: a game that never finished the core tutorial
  // starts from clean progress keys.
  ResetUnfinishedTutorialProgress(e);
  GardenParts parts;
  BuildCore(e, parts);
  BuildBoard(e, parts);
  BuildEconomy(e, parts);
  BuildAds(e, parts);
  BuildLanguage(e, parts);
  BuildShop(e, parts);
  BuildOffers(e, parts);
  BuildSound(e, parts);
  BuildGardenLife(e, parts);
  BuildMissions(e, parts);
  BuildSocial(e, parts);
  BuildCrossPromote(e, parts);
  BuildGarden(e, parts);
  BuildHud(e, GotoArea(parts, GameArea::Room), GotoArea(parts, GameArea::Yard));
  BindCanvases(e.scene);
  BuildSaves(e, parts);
  BuildOnboarding(e, parts);
  BuildSaveNotice(e);
}

namespace {
// What a background load of the garden reads before it builds the objects.
void PreloadTables(engine::Engine& e) {
  // Under the names the game asks for them by.
  for (const std::string& name : e.resources.List("tables")) e.resources.Preload(name);
  e.resources.Preload("scenes/garden");
  e.resources.Preload("text/stories");
  for (int level = 1; level <= 30; ++level) e.resources.Preload("CatDataCollection/CatData" + std::to_string(level));
}

void PreloadPictures(engine::Engine& e) {
  if (!e.renderer) return;
  for (const char* folder : {"art/board", "art/garden", "art/ui", "art/room", "art/figures", "art/story"})
    for (const std::string& name : e.resources.List(folder)) e.renderer->Preload(e, std::string(folder) + "/" + name);
}
}  // namespace

void RegisterScenes(engine::Engine& e) {
  e.RegisterScene(kGardenSceneName, BuildGardenScene,
                  {{"tables", 1, PreloadTables}, {"pictures", 2, PreloadPictures}}, 2);
  e.RegisterScene(kLoadingSceneName, BuildLoadingScene);
}

}  // namespace purrlox
