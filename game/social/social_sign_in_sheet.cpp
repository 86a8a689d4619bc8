/*
 * Runs the sign-up choice as one round: Open stores the callback and picks a random starting name,
 * the buttons change the name or avatar index and Refresh shows it, and Confirm or Cancel hides
 * the sheet and reports back. Confirm passes a choice, Cancel null.
 */
#include "game/social/social_sign_in_sheet.h"

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace purrlox {

namespace {
const char* const kNames[] = {"Mochi Keeper", "Biscuit Fan", "Pumpkin Pal", "Luna Friend",
                              "Pepper Petter", "Noodle Nest", "Tofu Tamer", "Maple Mew"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];
}  // namespace

bool SocialSignInSheet::HasParts() {
  return partsCheck.Check(*this, "SocialSignInSheet",
                          {{"nameText", parts.nameText},
                           {"avatarMarks", engine::EveryPart(parts.avatarMarks)},
                           {"pictureButton", parts.pictureButton}});
}

void SocialSignInSheet::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void SocialSignInSheet::Open(std::function<void(const services::SocialSignUp*)> done) {
  if (!HasParts()) {
    if (done) done(nullptr);
    return;
  }
  onDone = std::move(done);
  nameIndex = static_cast<size_t>(engine().random.Range(0, static_cast<int>(kNameCount)));
  avatar = 0;
  // The file is read here just to see that it can be; an unreadable one hides the button.
  parts.pictureButton->SetActive(!pictureFile.empty() && engine::ReadFile(pictureFile).ok());
  gameObject().SetActive(true);
  Refresh();
}

void SocialSignInSheet::NextName() {
  nameIndex = (nameIndex + 1) % kNameCount;
  Refresh();
}

void SocialSignInSheet::PickAvatar(int index) {
  if (index < 0 || index > 4 || (index == 4 && pictureFile.empty())) return;
  avatar = index;
  Refresh();
}

void SocialSignInSheet::Refresh() {
  parts.nameText->text = kNames[nameIndex % kNameCount];
  for (int i = 0; i < kAvatarChoices; ++i) parts.avatarMarks[static_cast<size_t>(i)]->SetActive(i == avatar);
}

void SocialSignInSheet::Confirm() {
  services::SocialSignUp choice;
  choice.name = kNames[nameIndex % kNameCount];
  // With the picture chosen (avatar 4) the cat falls back to kAvatarCats[0], which is 1, as index
  // 4 lies past the table's end.
  choice.catAvatar = kAvatarCats[avatar < 4 ? avatar : 0];
  if (avatar == 4) choice.pictureFile = pictureFile;
  gameObject().SetActive(false);
  // The callback moves to a local first, so it may open the sheet again without replacing itself
  // while it runs. `choice` lives only for the call.
  if (auto done = std::move(onDone)) done(&choice);
}

void SocialSignInSheet::Cancel() {
  gameObject().SetActive(false);
  if (auto done = std::move(onDone)) done(nullptr);
}

}  // namespace purrlox
