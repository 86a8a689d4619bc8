// "services.json" as the player might leave it: read or refused, never a crash.
#include "fuzz_support.h"
#include "services/service_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = fuzz::Scratch() / "services";
  fuzz::WriteFile(dir / services::ServiceSettings::kFileName, fuzz::Text(data, size));
  engine::DataFolder folder(dir);
  auto settings = services::ServiceSettings::LoadOrDefaults(folder);
  (void)settings;
  return 0;
}
