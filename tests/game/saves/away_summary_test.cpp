// The away summary's lines: the x2 line only when x2 ran, the cap line only when hit.
#include <gtest/gtest.h>

#include "game/economy/checking_gold_offline.h"
#include "game/config/template_list.h"
#include "game/saves/away_summary.h"

using namespace purrlox;

TEST(AwaySummary, LinesFollowTheAbsence) {
  TemplateList table({{0, "-"}, {3, "K"}, {6, "M"}});
  OfflineSummary shortStay{1805, 1805, 0, false, 10, 5415};
  EXPECT_EQ(AwaySummaryText(shortStay, &table), "While you were away (30 min 05 s)\nyour cats earned 5.42K");
  OfflineSummary withX2{7200, 7200, 200, false, 10, 22200};
  EXPECT_EQ(AwaySummaryText(withX2, &table),
            "While you were away (2 h 00 min)\nyour cats earned 22.2K\nx2 boost used: 3 min 20 s");
  OfflineSummary capped{5 * 86400 + 7200, 3 * 86400, 0, true, 10, 777600};
  EXPECT_EQ(AwaySummaryText(capped, &table),
            "While you were away (5 d 02 h)\nyour cats earned 777.6K\npaid for 3 days of 5.1");
}
