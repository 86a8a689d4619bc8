// Two engine contexts in one thread: each finds only its own single instances and
// keeps its own engine-side state.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/popup_layer.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/core/sound_controller.h"
#include "game/persistence/data_provider_service.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {
struct Probe : engine::Component {};

struct Context {
  testing_support::TestEngine t;
  ServiceCenter* center = nullptr;
  std::shared_ptr<DataProviderService> store;
  Probe* probe = nullptr;
  Context() {
    center = t->scene.CreateObject("ServiceCenter")->AddComponent<ServiceCenter>();
    store = std::make_shared<DataProviderService>(*t);
    center->services.push_back(store);
    probe = t->scene.CreateObject("probe")->AddComponent<Probe>();
  }
};
}  // namespace

TEST(EngineContext, TwoEnginesInOneThreadDoNotSeeEachOthersInstances) {
  Context a;
  Context b;  // made last: a global "current engine" would be this one
  EXPECT_EQ(GetService<DataService>(*a.probe), a.store.get()) << "a component reaches its own engine's store";
  EXPECT_EQ(GetService<DataService>(*b.probe), b.store.get());
  EXPECT_EQ(ServiceCenter::instance(*a.t), a.center);
  EXPECT_EQ(ServiceCenter::instance(*b.t), b.center);

  auto* sound = b.t->scene.CreateObject("SoundController")->AddComponent<SoundController>();
  EXPECT_EQ(SoundController::instance(*b.t), sound);
  EXPECT_EQ(SoundController::instance(*a.t), nullptr);
  EXPECT_EQ(SimpleSingleton<SoundController>::Instance(*a.t), nullptr);

  // Engine-side state: the interface layers and the open popups.
  auto* canvas = a.t->scene.CreateObject("canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* popup = a.t->scene.CreateObject("popup", canvas)->AddComponent<engine::PopupLayer>();
  EXPECT_TRUE(a.t->input.uiRaycaster);
  EXPECT_FALSE(b.t->input.uiRaycaster);
  EXPECT_EQ(engine::PopupLayer::Top(*a.t), popup);
  EXPECT_EQ(engine::PopupLayer::Top(*b.t), nullptr);
  EXPECT_NE(&a.t->Local<int>(), &b.t->Local<int>());
}
