// Shared helpers of the fuzz targets: a private scratch folder per process (removed
// at exit) and a silent log (the loaders log every refusal, which would drown the
// fuzzer's output).
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    // In memory where the system offers it: the store's flushes to disk would set the pace.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
    auto d = base / ("purrlox-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    static const std::filesystem::path cleanup = d;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(cleanup, ignored);
    });
    return d;
  }();
  return dir;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace fuzz
