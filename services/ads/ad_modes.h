// The four rewarded-video providers by letter, and the knobs the settings file and
// the test driver use to steer what a provider does.
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace services {

enum class AdProvider { A, B, C, D };
inline constexpr std::array<AdProvider, 4> kAdProviders{AdProvider::A, AdProvider::B, AdProvider::C, AdProvider::D};

// Whether a provider has videos to hand out.
enum class AdFill { Ready, Empty };
// How a shown video ends: watched to the end, closed early, or failing to play.
enum class AdOutcome { Complete, Skip, Fail };
// The driver's one-word set-up of a provider: ready (fill, watched to the end),
// empty (no fill), fail (fill, the video fails), skip (fill, closed early).
enum class AdTestMode { Ready, Empty, Fail, Skip };

inline char ProviderLetter(AdProvider p) { return static_cast<char>('A' + static_cast<int>(p)); }

// "A".."D"; nullopt for anything else.
inline std::optional<AdProvider> ParseAdProvider(std::string_view text) {
  if (text.size() != 1 || text[0] < 'A' || text[0] > 'D') return std::nullopt;
  return static_cast<AdProvider>(text[0] - 'A');
}

// "ready", "empty", "fail", "skip"; nullopt for anything else.
inline std::optional<AdTestMode> ParseAdTestMode(std::string_view text) {
  if (text == "ready") return AdTestMode::Ready;
  if (text == "empty") return AdTestMode::Empty;
  if (text == "fail") return AdTestMode::Fail;
  if (text == "skip") return AdTestMode::Skip;
  return std::nullopt;
}

inline AdFill FillOf(AdTestMode mode) { return mode == AdTestMode::Empty ? AdFill::Empty : AdFill::Ready; }

inline AdOutcome OutcomeOf(AdTestMode mode) {
  return mode == AdTestMode::Fail ? AdOutcome::Fail : mode == AdTestMode::Skip ? AdOutcome::Skip : AdOutcome::Complete;
}

}  // namespace services
