// The sign-up sheet of our own social account service, shown by the login when the
// device has no account yet: the player picks a display name (from suggestions)
// and an avatar (one of a few cats, or the picture file named in the services'
// settings), then confirms or cancels.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "services/accounts/social_network.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class SocialSignInSheet : public engine::Component {
 public:
  static constexpr int kAvatarCats[] = {1, 5, 10, 20};
  static constexpr int kAvatarChoices = 5;  // the cats, then the picture file

  // Wired by its builder and checked on first need: when the sheet first opens.
  struct Parts {
    engine::Text* nameText = nullptr;
    std::array<engine::GameObject*, kAvatarChoices> avatarMarks{};  // one per cat, then the picture's
    engine::GameObject* pictureButton = nullptr;
  };
  Parts parts;
  std::string pictureFile;  // the services' setting; empty: no picture choice

  // A sheet that is not whole hides itself.
  void Awake() override;
  // Shows the sheet; `done` gets the choice, or nothing when cancelled (or when the
  // sheet cannot show).
  void Open(std::function<void(const services::SocialSignUp* choice)> done);
  void NextName();
  // 0..3: the cats; 4: the picture file.
  void PickAvatar(int index);
  void Confirm();
  void Cancel();
  bool HasParts();

 private:
  void Refresh();
  std::function<void(const services::SocialSignUp*)> onDone;
  size_t nameIndex = 0;
  int avatar = 0;
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
