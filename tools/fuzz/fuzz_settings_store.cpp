// The settings store reading its file: any bytes give a store (possibly empty) and
// a store that saves and reads back the same values.
#include <cstdlib>

#include "engine/io/settings_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::Scratch() / "settings";
  std::filesystem::remove_all(dir);
  fuzz::WriteFile(dir / "settings.json", fuzz::Text(data, size));
  engine::SettingsStore store(dir / "settings.json");
  store.SetInt("Tutorial_2", 1);  // make it dirty so it writes
  if (!store.Save()) std::abort();
  engine::SettingsStore again(dir / "settings.json");
  if (again.Values() != store.Values()) std::abort();
  return 0;
}
