// Sharing a cat: captures the screen to "screenshot.png" in the data folder, and
// once the file is there hands the link to the cat's page to the share sheet. On
// the desktop the share sheet copies the link to the clipboard and keeps a copy of
// the screenshot in the pictures folder. A single instance.
#pragma once
#include <filesystem>
#include <string>

#include "engine/scene/component.h"

namespace purrlox {

class CatGameData;

class ShareSupport : public engine::Component {
 public:
  static ShareSupport* instance(engine::Engine& e);

  std::string ScreenshotName = "screenshot.png";
  std::string webPage;                  // the game's web page (a setting)
  std::filesystem::path picturesFolder;  // where shared screenshots are kept; empty: the user's pictures folder
  double captureTimeoutSeconds = 5;     // a capture that never lands is given up

  void Awake() override;
  void OnDestroy() override;

  // Shares the link for the cat of `catData`; `text` is not used.
  void ShareScreenshotWithText(const std::string& text, const CatGameData& catData);
  // Shares the link for cat level `catLevel`.
  void ShareCatLevel(int catLevel);
  // Saves a picture of the screen as "dd-MM-yyyy_HH:mm:ss_screenshot.png".
  void Screenshot();
  // Deletes every ".png" file directly in the data folder.
  void Clear_SavedScreenShots();

  // The text of the last share and where its picture went, for tools and tests.
  const std::string& LastSharedText() const { return lastSharedText; }
  const std::filesystem::path& LastSharedPicture() const { return lastSharedPicture; }

 private:
  engine::Routine ShareWhenCaptured(std::filesystem::path file, int catLevel);
  engine::Routine WaitForFile(std::filesystem::path file);
  std::filesystem::path PicturesFolder() const;
  std::string lastSharedText;
  std::filesystem::path lastSharedPicture;
};

}  // namespace purrlox
