// The three saved records' readers: whatever the text, a record is read or refused,
// and a record read writes back as text that reads to the same record.
#include <cmath>
#include <cstdlib>

#include "fuzz_support.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace {
template <typename T>
void RoundTrip(const std::string& text) {
  T record;
  std::string error;
  if (!purrlox::FromJsonText(text, record, error)) return;
  T again;
  if (!purrlox::FromJsonText(purrlox::ToJsonText(record), again, error) || !(again == record)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch();
  const std::string text = fuzz::Text(data, size);
#if defined(FUZZ_PLAYER)
  RoundTrip<purrlox::PlayerData>(text);
  purrlox::PlayerData p;
  std::string error;
  if (purrlox::FromJsonText(text, p, error) && (!std::isfinite(p.Gold) || p.Gold < 0 || p.Gem < 0 || p.currentExp < 0))
    std::abort();
#elif defined(FUZZ_BOARD)
  RoundTrip<purrlox::SpotDataSave>(text);
#elif defined(FUZZ_MISSIONS)
  RoundTrip<purrlox::MissionDataList>(text);
#endif
  return 0;
}
