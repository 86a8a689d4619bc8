#include "game/scenes/garden_scene.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "game/ads/ads_builder.h"
#include "game/ads/cross_promote_builder.h"
#include "game/board/board_builder.h"
#include "game/economy/economy_builder.h"
#include "game/economy/offers_builder.h"
#include "game/economy/shop_builder.h"
#include "game/garden/garden_builder.h"
#include "game/garden/garden_life_builder.h"
#include "game/missions/mission_builder.h"
#include "game/core/data_load_support.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/persistence/backup_data.h"
#include "game/social/social_builder.h"
#include "game/ui/language_builder.h"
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
}

void RegisterScenes(engine::Engine& e) { e.RegisterScene(kGardenSceneName, BuildGardenScene); }

}  // namespace purrlox
