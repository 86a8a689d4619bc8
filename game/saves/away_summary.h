// "While you were away": a short account under the offline earnings popup of the
// absence it pays for: how long the player was away, what the cats earned, how
// much of it ran under x2, and, when the absence passed the cap, how much was paid.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace purrlox {

class CheckingGoldOffline;
struct OfflineSummary;
class TemplateList;

class AwaySummary : public engine::Component {
 public:
  // Wired by its builder and checked when the panel first shows.
  struct Parts {
    CheckingGoldOffline* checkingGoldOffline = nullptr;  // the offline earnings it accounts for
    engine::Text* summaryText = nullptr;
  };
  Parts parts;

  void Awake() override;
  // Refreshed each time the popup (and so this panel) shows.
  void OnEnable() override;
};

// The summary's lines for one absence; `templates` writes the amount (null: whole number).
std::string AwaySummaryText(const OfflineSummary& summary, const TemplateList* templates);

}  // namespace purrlox
