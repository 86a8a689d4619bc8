// The cross-promotion overlay: other games of ours, listed entirely by the remote
// settings ("CrossPromote" and the per-game keys), with their pictures downloaded
// in the background. Show() puts one game up, rotating through the list. A single
// instance that survives scene loads.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine
namespace services {
class RemoteConfig;
class PictureDownloader;
}  // namespace services

namespace purrlox {

struct CrossPromoteGameData {
  std::string title;
  std::string desc;
  std::string imageUrl;
  std::string storeUrl;
  std::string sprite;       // the picture's resource name once downloaded; empty until then
  engine::Vec2 pixels{};    // the picture's size in pixels
};

class XCrossPromote : public engine::Component, public engine::EventListener<OpenCrossPromoteEvent> {
 public:
  static XCrossPromote* instance(engine::Engine& e);

  std::vector<CrossPromoteGameData> crossPromoteGameDatas;
  std::string crossPromoteGameId;
  std::string DefaultCrossPromoteGameId;
  int maxPromote = 0;
  int currentPromote = 0;
  const CrossPromoteGameData* showingGameData = nullptr;

  // The overlay's own objects, wired by its builder and checked when it wakes.
  struct Parts {
    engine::Canvas* canvas = nullptr;  // enabled while a game is shown
    engine::Text* titleText = nullptr;
    engine::Text* descText = nullptr;
    engine::Image* image = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* playButton = nullptr;
  };
  Parts parts;

  // Where the remote settings and downloads come from; the services' when left null.
  services::RemoteConfig* remoteConfig = nullptr;
  services::PictureDownloader* downloader = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // 0 or below: the next game of the rotation; 1..maxPromote: that game; above: nothing.
  void Show(int index);
  void OnMMEvent(const OpenCrossPromoteEvent& e) override { Show(e.index); }
  void Hide();
  // Opens the shown game's store page (web addresses only) and hides the overlay.
  void GotoGame();

  // Reads the remote list again and starts the pictures' downloads.
  void BuildList();

 private:
  void Download(size_t index);
  std::shared_ptr<int> generation = std::make_shared<int>(0);  // bumped by each new list
  bool claimed = false;
  bool firstFrame = false;
};

}  // namespace purrlox
