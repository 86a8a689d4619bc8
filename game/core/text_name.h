// The keys of the localisation table. A key's value is its index into every
// language's text array, and its spelling is the key used in content/text/*.json.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace purrlox {

// Every key, in table order. New keys go at the end so stored indices keep meaning.
#define PURRLOX_TEXT_NAMES(X)  \
  X(tapContinue)               \
  X(hiThere)                   \
  X(thisIsMyHome)              \
  X(free)                      \
  X(letMergeThem)              \
  X(dragVedoOnto)              \
  X(login)                     \
  X(tapOnTheDish)              \
  X(later)                     \
  X(awesome)                   \
  X(goldX2)                    \
  X(room)                      \
  X(mission)                   \
  X(shop)                      \
  X(hereIsTheList)             \
  X(thisIsCatShop)             \
  X(youCanAccelerateYouCat)    \
  X(hereYouAre)                \
  X(threeDots)                 \
  X(nowSheIsSleeping)          \
  X(myMomkeepsSleeping)        \
  X(iBeliveWhenWeCreate)       \
  X(addAnother150Second)       \
  X(speedx2In)                 \
  X(letWatchAVideo)            \
  X(watch)                     \
  X(visitOurFacebook)          \
  X(visitOurInstagram)         \
  X(totalBonus)                \
  X(fishingEarningIncrease)    \
  X(allCatOff)                 \
  X(catsCollector)             \
  X(catsCollecttorYouAready)   \
  X(exitingData)               \
  X(currentData)               \
  X(noMoreAvailable)           \
  X(yourRatingIsReally)        \
  X(youDontHaveEnough)         \
  X(linkYourAccountToKeep)     \
  X(earnX2)                    \
  X(earnX3)                    \
  X(loginFacebook)             \
  X(welcome)                   \
  X(fishing)                   \
  X(finishEarningInscrease)    \
  X(allCatsOff)                \
  X(owned)                     \
  X(discount)                  \
  X(currentData1)              \
  X(esistingData1)             \
  X(yourProgressHasBeen)       \
  X(congratulation)            \
  X(enterText)                 \
  X(pleaseRateOurGame)         \
  X(collectFishTimes)          \
  X(onlineMins)                \
  X(Speedx2Once)               \
  X(mergeTimes)                \
  X(watchAdsTimes)             \
  X(getLvCats)                 \
  X(claim)                     \
  X(diamonds)                  \
  X(noFishingEarning)          \
  X(noDiscount)                \
  X(nowYouCanBuyUpgrade)       \
  X(done)                      \
  X(Yes)                       \
  X(total)                     \
  X(speedX2)                   \
  X(speedX5)                   \
  X(dailyMissions)             \
  X(achievements)              \
  X(tutQuickBuy)               \
  X(tutOpenEgg)                \
  X(tutTwoCats)                \
  X(tutWaitFish)               \
  X(tutFishCaught)             \
  X(newCatFound)               \
  X(saveFailed)                \
  X(settings)                  \
  X(sound)                     \
  X(music)                     \
  X(language)                  \
  X(quitGame)                  \
  X(no)                        \
  X(notEnoughGold)             \
  X(whoCat)                    \
  X(revenue)                   \
  X(fishingSpeed)              \
  X(newCat)                    \
  X(share)                     \
  X(shareForX2)                \
  X(rate)                      \
  X(guest)                     \
  X(levelN)                    \
  X(ok)                        \
  X(catCatalogue)              \
  X(x2Granted)                 \
  X(fullSlot)                  \
  X(settingsGeneral)           \
  X(settingsSaves)             \
  X(settingsDisplay)           \
  X(copySaveToClipboard)       \
  X(saveToFile)                \
  X(loadFromClipboard)         \
  X(loadFromFile)              \
  X(restoreABackup)            \
  X(statistics)                \
  X(numberNotation)            \
  X(reduceMotion)              \
  X(uiScale)                   \
  X(autosave)                  \
  X(autosaveHint)              \
  X(boosters)

// The members are generated from the list in its order, counting from 0: tapContinue is 0, hiThere
// is 1, thisIsMyHome is 2. Inserting, removing or reordering a key shifts all later values, and
// each language's array would then be read at the wrong place. The fixed int32_t type can hold
// numbers that are no key, which is why TextNameKey checks the range.
enum class TextName : int32_t {
// Writes one key and a comma; the comma left after the last key is legal in an enum. The helper
// macro is undefined right after use so that it does not leak into files including this header.
#define PURRLOX_TEXT_NAME_MEMBER(key) key,
  // The same list is expanded again for textNameKeys, so a member and its spelling come from one
  // entry and cannot drift apart.
  PURRLOX_TEXT_NAMES(PURRLOX_TEXT_NAME_MEMBER)
#undef PURRLOX_TEXT_NAME_MEMBER
};

// The keys' spellings, indexed by TextName.
inline constexpr auto textNameKeys = std::to_array<std::string_view>({
#define PURRLOX_TEXT_NAME_KEY(key) #key,
    PURRLOX_TEXT_NAMES(PURRLOX_TEXT_NAME_KEY)
#undef PURRLOX_TEXT_NAME_KEY
});

// The number of keys, which is the length of every language's text array.
inline constexpr std::size_t textNameCount = textNameKeys.size();

// Ties the last key to the count: with three keys the last value is 2, and 2 + 1 == 3. A key
// appended after boosters raises the count but not the value of boosters, so the build stops until
// this line names the new last key.
static_assert(static_cast<std::size_t>(TextName::boosters) + 1 == textNameCount,
              "textNameKeys must list every TextName");

// The key's spelling in the text files, or "" for a value that is not a key.
constexpr std::string_view TextNameKey(TextName name) {
  const auto index = static_cast<int32_t>(name);
  // The sign is tested first so that the cast to size_t only sees values of 0 or more. The last
  // valid index is textNameCount - 1, so a value equal to the count already gives the empty view.
  if (index < 0 || static_cast<std::size_t>(index) >= textNameCount) return {};
  // The view points at a string literal, which lives as long as the program, so callers may keep
  // it without copying.
  return textNameKeys[static_cast<std::size_t>(index)];
}

// The key spelled `key` (case-sensitive), or nothing when no key is spelled so.
constexpr std::optional<TextName> TextNameFromKey(std::string_view key) {
  // A plain scan from the first key, at worst one comparison per key; code that needs the same key
  // often should keep the result. No spelling can occur twice, since a repeated enum member would
  // not compile, so the first match is the only one.
  for (std::size_t i = 0; i < textNameCount; ++i) {
    // The position is the key's value: "free" matches at i = 3 and returns TextName::free. Case
    // counts, so "yes" does not find Yes.
    if (textNameKeys[i] == key) return static_cast<TextName>(i);
  }
  // An empty optional is needed to report failure because 0 is itself a key, tapContinue.
  return std::nullopt;
}

}  // namespace purrlox
