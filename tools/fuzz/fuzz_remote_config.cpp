// The remote settings: the values kept from an earlier run ("remote_config.json"),
// and a fetched file, are taken or refused, never a crash. The first byte picks which.
#include "engine/core/main_thread_queue.h"
#include "fuzz_support.h"
#include "services/cached_remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto dir = fuzz::Scratch() / "remote";
  const std::string body = fuzz::Text(data + 1, size - 1);
  const std::string source = (dir / "fetched.json").string();
  engine::DataFolder folder(dir);
  engine::MainThreadQueue queue;
  if (data[0] & 1) {
    fuzz::WriteFile(dir / services::CachedRemoteConfig::kCacheFile, body);
    fuzz::WriteFile(dir / "fetched.json", "{}");
    services::CachedRemoteConfig config(folder, queue, source, 1);
    (void)config.GetString("source", "");
  } else {
    std::filesystem::remove(dir / services::CachedRemoteConfig::kCacheFile);
    fuzz::WriteFile(dir / "fetched.json", body);
    services::CachedRemoteConfig config(folder, queue, source, 1);
    config.Fetch();
    config.Shutdown();  // runs the fetch already due, then joins
    queue.Drain();
    (void)config.GetInt("a", 0);
    (void)config.GetDouble("b", 0);
    (void)config.GetBool("c", false);
  }
  return 0;
}
